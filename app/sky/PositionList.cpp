/*
 * Formats sky directions as fixed-width position-list lines. positionLine turns a 16-bit unit
 * vector into right ascension and declination, rounds both to the printed precision, and prints
 * them after the name. positionLines walks the catalogue's solar bodies, skipping index 4, then
 * appends the comets whose visible flag is 1, each marked by the extra blank.
 */
#include "sky/PositionList.h"

#include "catalogue/Catalogue.h"
#include "common/Angles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nocturva {
namespace {

constexpr double kUnit = 32767.0;
constexpr std::size_t kEarthSlot = 4;
constexpr long long kTenthsOfMinutePerDay = 24 * 600;

}  // namespace

std::string positionLine(std::string_view nameCp932, const UnitVec16 &dir, bool comet)
{
    double ra = degreesFromRadians(std::atan2(static_cast<double>(dir.y), static_cast<double>(dir.x)));
    // atan2 gives (-180, 180]; this reduction and the add below bring it into [0, 360), so -90
    // becomes 270, which is 18h.
    ra -= 360 * std::trunc(ra / 360);
    if (ra < 0)
        ra += 360;
    const double hours = ra / 15;
    // A z of -32768 divided by 32767 falls just below -1; the clamp keeps asin defined.
    const double dec = degreesFromRadians(std::asin(std::clamp(dir.z / kUnit, -1.0, 1.0)));

    // Right ascension in tenths of a minute of time, the 24th hour wrapping to 0.
    const long long raTenths = std::llround(hours * 600) % kTenthsOfMinutePerDay;
    const long long decMinutes = std::llround(std::fabs(dec) * 60);
    // The sign follows the rounded minutes, so -0.004° rounds to 0' and prints +0°00', while
    // -0.01° rounds to 1' and prints -0°01'.
    const bool south = dec < 0 && decMinutes > 0;

    char degreesText[24];
    // The sign is built as text because an integer degree of 0 cannot carry a minus; this is how
    // -0°30' keeps its sign.
    std::snprintf(degreesText, sizeof degreesText, "%c%lld", south ? '-' : '+', decMinutes / 60);
    const std::string name(nameCp932);
    char line[160];
    // Hours are raTenths / 600 and the remainder is tenths of a minute, so 14399 prints 23h59.9m.
    std::snprintf(line, sizeof line, "%-40s %s%4lldh%04.1fm  %4s\xDF%02lld'", name.c_str(), comet ? " " : "",
                  raTenths / 600, static_cast<double>(raTenths % 600) / 10, degreesText, decMinutes % 60);
    return line;
}

std::vector<std::string> positionLines(const Catalogue &catalogue)
{
    std::vector<std::string> lines;
    const auto bodies = catalogue.solarBodies();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (i == kEarthSlot)
            continue;
        lines.push_back(positionLine(fieldText(bodies[i].name), bodies[i].dir, false));
    }
    for (const CometEntry &comet : catalogue.comets())
        if (comet.record.visible == 1)
            lines.push_back(positionLine(fieldText(comet.record.name1), comet.record.dir, true));
    return lines;
}

}  // namespace nocturva
