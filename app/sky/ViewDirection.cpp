#include "sky/ViewDirection.h"

#include "catalogue/Settings.h"
#include "common/DecimalText.h"

#include <cmath>
#include <limits>

namespace nocturva {
namespace {

// Far below an arc-minute, far above the error of degrees + minutes / 60.
constexpr double kMinuteMargin = 1e-6;
// Whole minutes beyond this are not angles; they are held here so that the
// conversion to an integer stays defined.
constexpr double kMinuteLimit = 1e9;

}  // namespace

void storeAngle(std::string &degrees, std::string &minutes, double angleDegrees, MinuteRounding rounding)
{
    double total = angleDegrees * 60;
    if (!std::isfinite(total))
        total = 0;
    total = rounding == MinuteRounding::Down ? std::floor(total + kMinuteMargin)
                                             : std::trunc(total + std::copysign(kMinuteMargin, total));
    const long long whole = static_cast<long long>(std::fmax(-kMinuteLimit, std::fmin(kMinuteLimit, total)));
    long long wholeDegrees = whole / 60;  // toward zero
    long long wholeMinutes = whole % 60;
    if (rounding == MinuteRounding::Down && wholeMinutes < 0) {
        wholeDegrees -= 1;
        wholeMinutes += 60;
    }
    degrees = std::to_string(wholeDegrees);
    minutes = std::to_string(wholeMinutes);
}

double viewAzimuthOf(const DisplaySettings &display)
{
    return angleOfTexts(display.azimuthDegrees, display.azimuthMinutes);
}

double viewAltitudeOf(const DisplaySettings &display)
{
    return angleOfTexts(display.altitudeDegrees, display.altitudeMinutes);
}

}  // namespace nocturva
