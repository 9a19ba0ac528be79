// The texts of the pointed direction (status line) and of the picked object
// (the information window's two lines).
#pragma once

#include "sky/Picking.h"

#include <QString>

#include <utility>

namespace nocturva {

class Catalogue;
struct SkyModel;

// "赤径:%3.lfﾟ%02.lf'( %2dh%4.1fm )": whole degrees and arc-minutes of the
// right ascension, then whole hours and minutes of time to a tenth.
QString rightAscensionText(double alphaDegrees);
// "赤緯:%+3.lfﾟ%02.lf'": signed whole degrees and the arc-minutes left over.
QString declinationText(double deltaDegrees);
// "S%4.1lfﾟE", "N%4.1lfﾟE", "N%4.1lfﾟW" or "S%4.1lfﾟW" by quadrant of the
// program azimuth (south 0, east 90).
QString directionText(double azimuthDegrees);
// "%+7.1lfﾟ  "
QString altitudeText(double altitudeDegrees);

// Right ascension (0..360) and declination of a fixed-point direction, degrees.
std::pair<double, double> equatorialAngles(const FixedVec &v);

// The status line of a pointed direction: "%s %s %s %s" with the right
// ascension, declination, direction and altitude texts.
QString pointerStatusText(double azimuthDegrees, double altitudeDegrees, const FixedVec &equatorialOfDate);

// The information window's two lines for a picked star or nebula; empty for
// anything else.
std::pair<QString, QString> pickedObjectTexts(const Catalogue &catalogue, const PickResult &pick);

// The two lines for any picked object. A solar body or comet gets its name
// and distance from the Earth (the Moon its age and phase too) on the
// first line, its right ascension and declination of date on the second.
std::pair<QString, QString> pickedObjectTexts(const SkyModel &model, const PickResult &pick);

}  // namespace nocturva
