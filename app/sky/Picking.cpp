#include "sky/Picking.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "common/Angles.h"
#include "common/DecimalText.h"

#include <cmath>
#include <cstdlib>

namespace nocturva {
namespace {

constexpr double kUnit = 32767;

// The nearer of best and candidate by the strict-less rule.
template <typename Record>
void takeNearer(std::span<const Record> records, const Projection &projection, const FixedVec &target,
                PickKind kind, auto &&eligible, int &best, PickResult &result)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record &record = records[i];
        if (!eligible(record))
            continue;
        const UnitVec16 dir = record.dir;
        const int distance = fixedDistance(projection.PrecessToDate(dir.x, dir.y, dir.z), target);
        if (distance < best) {
            best = distance;
            result = {kind, static_cast<int>(i)};
        }
    }
}

}  // namespace

int fixedDistance(const FixedVec &a, const FixedVec &b)
{
    // Components of unit vectors; wider input is held so that the sum
    // cannot overflow.
    auto difference = [](std::int32_t p, std::int32_t q) {
        const long long d = std::llabs(static_cast<long long>(p) - q);
        return d > 0x10000000LL ? 0x10000000LL : d;
    };
    return static_cast<int>(difference(a.x, b.x) + difference(a.y, b.y) + difference(a.z, b.z));
}

FixedVec pointedEquatorialOfDate(const Projection &projection, double azimuthDegrees, double altitudeDegrees)
{
    const double a = radiansFromDegrees(360 - azimuthDegrees);
    const double h = radiansFromDegrees(altitudeDegrees);
    const auto x = static_cast<std::int32_t>(std::cos(h) * std::cos(a) * kUnit);
    const auto y = static_cast<std::int32_t>(-std::cos(h) * std::sin(a) * kUnit);
    const auto z = static_cast<std::int32_t>(std::sin(h) * kUnit);
    return projection.HorizontalToEquatorial(x, y, z);
}

int pickStarLimit(const std::string &limitingMagnitude)
{
    return starLimitTenths(limitingMagnitude);
}

PickResult pickNearest(std::span<const StarRecord> stars, std::span<const DeepSkyRecord> deepSky,
                       const Projection &projection, int starLimitTenths, const FixedVec &equatorialOfDate)
{
    int best = kPickStartDistance;
    PickResult result;
    takeNearer(stars, projection, equatorialOfDate, PickKind::Star,
               [starLimitTenths](const StarRecord &star) { return star.mag10 <= starLimitTenths; }, best, result);
    takeNearer(deepSky, projection, equatorialOfDate, PickKind::DeepSky, [](const DeepSkyRecord &) { return true; },
               best, result);
    return result;
}

PickResult pickNearest(const Catalogue &catalogue, const Projection &projection, int starLimitTenths,
                       const FixedVec &equatorialOfDate)
{
    return pickNearest(catalogue.stars(), catalogue.deepSky(), projection, starLimitTenths, equatorialOfDate);
}

int nearestConstellation(std::span<const ConstellationRecord> constellations, const Projection &projection,
                         const FixedVec &equatorialOfDate)
{
    int best = kPickStartDistance;
    int found = -1;
    for (std::size_t i = 0; i < constellations.size(); ++i) {
        const UnitVec16 dir = constellations[i].labelDir;
        const int distance = fixedDistance(projection.PrecessToDate(dir.x, dir.y, dir.z), equatorialOfDate);
        if (distance < best) {
            best = distance;
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace nocturva
