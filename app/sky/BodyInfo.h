// What the information window tells about a solar-system body beyond its
// position: how far it is, and for the Moon its phase. Computed only for
// the body picked, never per frame.
#pragma once

#include "catalogue/CatalogueRecords.h"

#include <optional>

namespace nocturva {

// Distance from the Earth's centre in AU of solar-body record 0 (Sun), 1
// (Moon) or 2..10 (planets; 4, the Earth, has none) at T (Julian centuries
// of UT since J2000, as the sky state was computed for).
std::optional<double> bodyDistanceAu(int record, double t);

// The Moon's distance from the Earth's centre in kilometres at T.
double moonDistanceKm(double t);

// Distance of a comet from the Earth in AU at T; nullopt when its elements
// give no position.
std::optional<double> cometDistanceAu(const CometRecord &comet, double t);

// The Moon's phase from its elongation (degrees, 0 new, 180 full): the age
// in days of a mean lunation, the lit fraction of the disc, and a name.
struct MoonPhase {
    double ageDays = 0;
    double illuminated = 0;  // 0..1
    const char *name = "";   // UTF-8: 新月, 三日月, 上弦, 十三夜, 満月, 寝待月, 下弦, 有明月
};
MoonPhase moonPhase(double elongationDegrees);

}  // namespace nocturva
