#include "catalogue/BuiltTables.h"

#include "common/Angles.h"
#include "common/FixedVector.h"

#include <cmath>

namespace nocturva {
namespace {


// A grid point of longitude and latitude in degrees; the y component is
// negated, as the grid drawing expects.
UnitVec16 gridPoint(double longitudeDegrees, double latitudeDegrees)
{
    const double l = radiansFromDegrees(longitudeDegrees);
    const double b = radiansFromDegrees(latitudeDegrees);
    return {static_cast<std::int16_t>(fixedFromUnit(std::cos(b) * std::cos(l))),
            static_cast<std::int16_t>(fixedFromUnit(-std::cos(b) * std::sin(l))),
            static_cast<std::int16_t>(fixedFromUnit(std::sin(b)))};
}

constexpr UnitVec16 kLineEnd{kTableLineEnd, kTableLineEnd, kTableLineEnd};

}  // namespace

void buildProjectionScaleTable(std::span<std::int16_t, kScaleTableSize> table)
{
    const double rightAngleFactor = std::acos(0.0) / std::sqrt(1.0);
    for (int i = 0; i < kScaleTableSize; ++i) {
        const double c = i * 0.0001220703125;
        const double angle = std::acos(c);
        table[i] = static_cast<std::int16_t>(double(kFixedUnit) * (angle / std::sqrt(1 - c * c)) / rightAngleFactor);
    }
}

void buildGridLines(std::span<UnitVec16, kGridLinesSize> points)
{
    std::size_t n = 0;
    for (int parallel = 0; parallel < 17; ++parallel) {
        const double latitude = -80 + 10 * parallel;
        for (int k = 0; k < 49; ++k)
            points[n++] = gridPoint(7.5 * k, latitude);
        points[n++] = kLineEnd;
    }
    for (int meridian = 0; meridian < 24; ++meridian) {
        const double longitude = 15 * meridian;
        for (int k = 0; k < 18; ++k)
            points[n++] = gridPoint(longitude, -85 + 10 * k);
        points[n++] = kLineEnd;
    }
}

void buildGreatCircle(std::span<UnitVec16, kGreatCircleSize> points)
{
    for (int k = 0; k < 37; ++k)
        points[k] = gridPoint(10 * k, 0);
    points[37] = kLineEnd;
}

}  // namespace nocturva
