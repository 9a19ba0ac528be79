// The view direction as the settings hold it: whole degrees and whole
// minutes in decimal text, so that every change of the view has a resolution
// of one arc-minute.
#pragma once

#include <string>

namespace nocturva {

struct DisplaySettings;

// How an angle becomes whole degrees and minutes.
enum class MinuteRounding {
    TowardZero,  // both parts truncated toward zero: -5.5 is -5 and -30
    Down,        // floor: -5.5 is -6 and 30
};

// Writes an angle as degree and minute texts. The angle is taken to whole
// minutes first, with a margin far below an arc-minute so that a value read
// from the texts is written back unchanged (30 + 20/60 stays 30 and 20).
void storeAngle(std::string &degrees, std::string &minutes, double angleDegrees, MinuteRounding rounding);

// The view centre of the display settings, in degrees.
double viewAzimuthOf(const DisplaySettings &display);
double viewAltitudeOf(const DisplaySettings &display);

}  // namespace nocturva
