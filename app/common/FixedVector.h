// Fixed-point directions: unit vectors whose components are scaled by 32767
// and truncated toward zero, as the catalogue stores them and the rotations
// of the projection produce them. One place for the unit, for turning an
// azimuth and altitude into such a vector and for the altitude of one.
#pragma once

#include "common/Angles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nocturva {

// The length of a unit vector in fixed point.
inline constexpr int kFixedUnit = 32767;
// 1 / 32767, multiplied rather than divided where the old results depend on it.
inline constexpr double kUnitFromFixed = 0.00003051850947599719;

// A rotated vector: about 32766/32767 of the true rotation, in 32-bit
// components that can be fed into the projections again.
struct FixedVec {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

// A unit-vector component in fixed point, truncated toward zero.
constexpr std::int32_t fixedFromUnit(double component)
{
    return static_cast<std::int32_t>(component * kFixedUnit);
}

// The horizontal vector of a program azimuth (south 0, east 90) and an
// altitude, degrees: x to the south, y to the east, z up.
inline FixedVec horizontalDirection(double azimuthDegrees, double altitudeDegrees)
{
    const double a = radiansFromDegrees(360 - azimuthDegrees);
    const double h = radiansFromDegrees(altitudeDegrees);
    return {fixedFromUnit(std::cos(h) * std::cos(a)), fixedFromUnit(-std::cos(h) * std::sin(a)),
            fixedFromUnit(std::sin(h))};
}

// The angle of a fixed-point direction above its frame's equator (the
// altitude of a horizontal vector, the declination of an equatorial one),
// degrees. The rotations may overshoot the unit length by a count.
inline double altitudeDegreesOf(const FixedVec &v)
{
    return degreesFromRadians(std::asin(std::clamp(v.z * kUnitFromFixed, -1.0, 1.0)));
}

}  // namespace nocturva
