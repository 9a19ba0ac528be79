/*
 * Builds the projection's fixed-point rotations and inverts the screen projection. BuildProjection
 * works in double from the angle fields: sidereal angle, latitude, view azimuth and altitude,
 * obliquity and T. It converts each matrix through fixedFromUnit, so setTimeArguments,
 * setFieldOfViewLevel and the angle fields must be set before it runs. atPixelRatio copies a
 * projection at another device scale. ScreenToHorizontal uses H, the divisor and the pixel scale,
 * so it needs a built projection.
 */
#include "sky/Projection.h"

#include "common/Angles.h"
#include "common/FixedVector.h"

#include <cmath>

namespace nocturva {
namespace {

constexpr double kOneOver3600 = 0.0002777777777777778;

using DoubleMatrix = std::array<std::array<double, 3>, 3>;

FixedMatrix toFixed(const DoubleMatrix &m)
{
    FixedMatrix fixed{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            fixed[i][j] = fixedFromUnit(m[i][j]);
    return fixed;
}

// a x b, each element summed over k = 0, 1, 2 in that order.
DoubleMatrix multiply(const DoubleMatrix &a, const DoubleMatrix &b)
{
    DoubleMatrix product{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += a[i][k] * b[k][j];
            product[i][j] = sum;
        }
    return product;
}

struct SinCos {
    double s;
    double c;
};

SinCos sinCosOfDegrees(double degrees)
{
    const double radians = radiansFromDegrees(degrees);
    return {std::sin(radians), std::cos(radians)};
}

}  // namespace

void Projection::setFieldOfViewLevel(int level)
{
    fieldOfViewLevel = std::clamp(level, kMinFieldOfViewLevel, kMaxFieldOfViewLevel);
    // The divisor is looked up only after the clamp, so the index stays inside
    // FieldOfViewDivisors.
    divisor = FieldOfViewDivisors[static_cast<std::size_t>(fieldOfViewLevel)];
}

void Projection::setTimeArguments(const TimeArguments &args)
{
    siderealDegrees = args.localSiderealDegrees;
    longitudeDegrees = args.longitudeDegrees;
    t = args.t;
    dayJulianDay = args.julianDay0;
    // The obliquity follows T, so Q and QT match the date only after the next BuildProjection.
    obliquityDegrees = nocturva::obliquityDegrees(args.t);
}

void Projection::BuildProjection()
{
    const auto [st, ct] = sinCosOfDegrees(siderealDegrees);
    const auto [sp, cp] = sinCosOfDegrees(latitudeDegrees);
    const auto [sa, ca] = sinCosOfDegrees(viewAzimuthDegrees);
    const auto [sb, cb] = sinCosOfDegrees(viewAltitudeDegrees);
    const auto [se, ce] = sinCosOfDegrees(obliquityDegrees);

    // IAU 1976 precession angles, arcseconds to degrees.
    const double t2 = t * t;
    const double t3 = t2 * t;
    const auto [sZeta, cZeta] = sinCosOfDegrees((2306.2181 * t + 0.30188 * t2 + 0.017998 * t3) * kOneOver3600);
    const auto [sZ, cZ] = sinCosOfDegrees((2306.2181 * t + 1.09468 * t2 + 0.018203 * t3) * kOneOver3600);
    const auto [sTheta, cTheta] = sinCosOfDegrees((2004.3109 * t - 0.42665 * t2 - 0.041833 * t3) * kOneOver3600);

    const DoubleMatrix precession{{
        {cZeta * cZ * cTheta - sZeta * sZ, -sZeta * cZ * cTheta - cZeta * sZ, -cZ * sTheta},
        {cZeta * sZ * cTheta + sZeta * cZ, -sZeta * sZ * cTheta + cZeta * cZ, -sZ * sTheta},
        {cZeta * sTheta, -sZeta * sTheta, cTheta},
    }};
    P = toFixed(precession);

    const DoubleMatrix equatorialToHorizontal{{
        {sp * ct, sp * st, -cp},
        {-st, ct, 0},
        {cp * ct, cp * st, sp},
    }};
    const DoubleMatrix horizontalToView{{
        {sa, -ca, 0},
        {sb * ca, sb * sa, -cb},
        {cb * ca, cb * sa, sb},
    }};
    V = toFixed(horizontalToView);
    E = toFixed(equatorialToHorizontal);
    // V and E are multiplied in double before conversion, so VE is rounded once rather than being
    // the product of two already rounded fixed matrices; VEP below is built the same way.
    const DoubleMatrix equatorialToView = multiply(horizontalToView, equatorialToHorizontal);
    VE = toFixed(equatorialToView);
    VEP = toFixed(multiply(equatorialToView, precession));

    // Q, H, ET and QT are built from their own formulas rather than by transposing fixed matrices;
    // ET and QT hold the transposes of E and Q.
    Q = toFixed({{{1, 0, 0}, {0, ce, -se}, {0, se, ce}}});
    H = toFixed({{{sa, -ca * sb, ca * cb}, {ca, sa * sb, -sa * cb}, {0, cb, sb}}});
    ET = toFixed({{{ct * sp, -st, ct * cp}, {st * sp, ct, st * cp}, {-cp, 0, sp}}});
    QT = toFixed({{{1, 0, 0}, {0, ce, se}, {0, -se, ce}}});
}

Projection Projection::atPixelRatio(double ratio) const
{
    Projection device = *this;
    // A NaN or infinite ratio falls back to 1. Otherwise the scale is held to 64..2048 in 256ths,
    // so a ratio of 1.5 gives 384.
    const double scale = std::isfinite(ratio) ? ratio * kPixelScaleOne : kPixelScaleOne;
    device.pixelScale = static_cast<int>(
        std::lround(std::clamp(scale, kPixelScaleOne / 4.0, kPixelScaleOne * 8.0)));
    const auto toDevice = [&](int logical) {
        // Sizes scale by the new pixel scale over the current one, so a copy already at 2x is
        // rescaled from 2x. For example, 800 at 256 becomes 1200 at 384.
        return static_cast<int>(std::lround(static_cast<double>(logical) * device.pixelScale / pixelScale));
    };
    device.screenWidth = toDevice(screenWidth);
    device.screenHeight = toDevice(screenHeight);
    return device;
}

void Projection::ScreenToHorizontal(int x, int y, double &azimuthDegrees, double &altitudeDegrees) const
{
    if (screenWidth <= 0 || screenHeight <= 0)
        return;
    // The centre is found with >> 1, the same offset project adds, so a projected point maps back
    // to its own direction.
    const int dx = x - (screenWidth >> 1);
    const int dy = y - (screenHeight >> 1);

    // Bearing f on the screen and e = 90 minus the angular distance from the
    // view centre, both in degrees.
    double f = 0;
    double e = 90;
    if (dx != 0 || dy != 0) {
        f = degreesFromRadians(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
        if (f < 0)
            f += 360;
        // A pixel distance of 8191.75 × pixelRatio / divisor from the centre is 90° from the view
        // centre, which gives e = 0.
        e = 90 - std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) /
                     (8191.75 * pixelRatio() / divisor) * 90;
    }
    const auto [sf, cf] = sinCosOfDegrees(f);
    const auto [se, ce] = sinCosOfDegrees(e);
    // Screen y grows downward while H takes Y up, hence the negated second component.
    const FixedVec r = ViewToHorizontal(fixedFromUnit(ce * cf), fixedFromUnit(-ce * sf), fixedFromUnit(se));
    // At the zenith the azimuth is undefined, so the view's own azimuth is reported.
    if (r.x == 0 && r.y == 0) {
        azimuthDegrees = viewAzimuthDegrees;
        altitudeDegrees = 90;
        return;
    }
    // H yields y toward the west, so -y gives azimuth growing toward the east, as program azimuth
    // does.
    double azimuth = degreesFromRadians(std::atan2(-r.y * kUnitFromFixed, r.x * kUnitFromFixed));
    if (azimuth < 0)
        azimuth += 360;
    azimuthDegrees = azimuth;
    altitudeDegrees = degreesFromRadians(std::asin(r.z * kUnitFromFixed));
}

}  // namespace nocturva
