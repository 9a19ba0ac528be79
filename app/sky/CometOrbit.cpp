#include "sky/CometOrbit.h"

#include "sky/TimeArguments.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "common/DecimalText.h"
#include "common/FixedVector.h"
#include "ephra.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nocturva {
namespace {

constexpr double kGaussSquared = 0.000295912208;        // k^2, AU^3 / day^2
constexpr double kRadiansPerDegree = 0.017453292520882225;

// Both Kepler equations are solved by Newton's method kept inside a bracket
// that always holds the root: a step that would leave it bisects instead.
// Each step at least halves the bracket or converges quadratically, so
// every input, however odd, is done within a few dozen evaluations (the
// bracket is a few radians wide and the tolerance is near the double
// precision of the anomaly).
constexpr double kSolverTolerance = 1e-14;
constexpr double kPi = 3.141592653589793;

struct Root {
    double value = 0;
    int steps = 0;
    bool converged = false;
};

// The root of an increasing f in [lo, hi] (f(lo) <= 0 <= f(hi)), from start.
template <class F, class DF>
Root bracketedNewton(F f, DF df, double lo, double hi, double start)
{
    Root root;
    double x = start;
    // A Newton step that is not at most half the last one is crawling
    // (where the slope vanishes at the root, near e = 1, it shrinks by only
    // a third) and bisects instead: every step at least halves the step or
    // the bracket.
    double lastStep = hi - lo;
    for (root.steps = 1; root.steps <= kMaxKeplerSteps; ++root.steps) {
        const double fx = f(x);
        if (!std::isfinite(fx))
            return root;
        if (fx == 0) {
            root.value = x;
            root.converged = true;
            return root;
        }
        (fx < 0 ? lo : hi) = x;
        const double slope = df(x);
        double next = x - fx / slope;
        if (!(next > lo && next < hi) || std::fabs(2 * fx) > std::fabs(lastStep * slope))
            next = 0.5 * (lo + hi);
        lastStep = next - x;
        const double moved = std::fabs(next - x);
        x = next;
        if (moved <= kSolverTolerance * (1 + std::fabs(x)) || hi - lo <= kSolverTolerance * (1 + std::fabs(x))) {
            root.value = x;
            root.converged = true;
            return root;
        }
    }
    return root;
}

std::optional<OrbitPlanePoint> elliptic(double e, double q, double dt, int *steps)
{
    const double a = q / (1 - e);
    const double n = std::sqrt(kGaussSquared / std::pow(a, 3));
    const double m = n * dt;
    if (!std::isfinite(m))
        return std::nullopt;
    // The position depends on the eccentric anomaly only through its sine
    // and cosine: whole revolutions of the mean anomaly are dropped first,
    // which leaves the root within e of the reduced anomaly in [-pi, pi].
    const double reduced = std::remainder(m, 2 * kPi);
    const auto f = [&](double x) { return x - e * std::sin(x) - reduced; };
    const auto df = [&](double x) { return 1 - e * std::cos(x); };
    // Danby's start: close for small e, on the safe side for e near 1.
    const double start = reduced + 0.85 * e * (std::sin(reduced) < 0 ? -1 : 1);
    const Root root = bracketedNewton(f, df, reduced - e - 1e-9, reduced + e + 1e-9,
                                      std::clamp(start, reduced - e, reduced + e));
    if (steps)
        *steps = root.steps;
    if (!root.converged)
        return std::nullopt;
    const double anomaly = root.value;
    return OrbitPlanePoint{a * (std::cos(anomaly) - e), a * std::sqrt(1 - e * e) * std::sin(anomaly)};
}

std::optional<OrbitPlanePoint> hyperbolic(double e, double q, double dt, int *steps)
{
    const double a = q / (e - 1);
    const double n = std::sqrt(kGaussSquared / std::pow(a, 3));
    const double m = n * dt;
    if (!std::isfinite(m))
        return std::nullopt;
    // e sinh F - F grows with F; since sinh F >= F, the root lies between
    // asinh(M / e) and asinh(M / (e - 1)) (with the sign of M).
    const auto f = [&](double x) { return e * std::sinh(x) - x - m; };
    const auto df = [&](double x) { return e * std::cosh(x) - 1; };
    const double near = std::asinh(m / e);
    const double far = std::asinh(m / (e - 1));
    if (!std::isfinite(near) || !std::isfinite(far))
        return std::nullopt;
    const double lo = std::min(near, far), hi = std::max(near, far);
    const Root root = bracketedNewton(f, df, lo - 1e-9, hi + 1e-9, near);
    if (steps)
        *steps = root.steps;
    if (!root.converged)
        return std::nullopt;
    const double anomaly = root.value;
    return OrbitPlanePoint{a * (e - std::cosh(anomaly)), a * std::sqrt(e * e - 1) * std::sinh(anomaly)};
}

// Barker's equation tan(v/2) + tan^3(v/2) / 3 = W, solved in closed form.
OrbitPlanePoint parabolic(double q, double dt)
{
    const double w = std::sqrt(kGaussSquared / (2 * std::pow(q, 3))) * dt;
    const double s = std::tan(std::atan(2 / (3 * w)) * 0.5);
    double u = std::pow(std::fabs(s), 1.0 / 3.0);
    if (s < 0)
        u = -u;
    const double vDegrees = std::atan((1 - u * u) / u) * kDegreesPerRadian * 2;
    const double v = vDegrees * kRadiansPerDegree;
    const double r = 2 * q / (1 + std::cos(v));
    return OrbitPlanePoint{r * std::cos(v), r * std::sin(v)};
}

std::int16_t fixedComponent(double value)
{
    return static_cast<std::int16_t>(std::trunc(kFixedUnit * value));
}

}  // namespace

std::optional<OrbitPlanePoint> cometOrbitPlanePosition(double e, double q, double dtDays, int *steps)
{
    if (steps)
        *steps = 0;
    if (!(q > 0) || !(e >= 0) || !std::isfinite(q) || !std::isfinite(e) || !std::isfinite(dtDays))
        return std::nullopt;
    // Within 1e-11 of 1 (finer than any published eccentricity) the conic
    // is a parabola to far better than the sky shows, while the ellipse's
    // and hyperbola's a (cos E - e) lose every digit to cancellation.
    constexpr double kParabolicBand = 1e-11;
    std::optional<OrbitPlanePoint> p;
    if (e < 1 - kParabolicBand) {
        p = elliptic(e, q, dtDays, steps);
    } else if (e > 1 + kParabolicBand) {
        p = hyperbolic(e, q, dtDays, steps);
    } else {
        p = parabolic(q, dtDays);
        if (steps)
            *steps = 1;  // closed form: one evaluation
    }
    if (p && (!std::isfinite(p->x) || !std::isfinite(p->y)))
        return std::nullopt;
    return p;
}

double cometJulianDay(double t)
{
    return 2451545.0 + t * 36525;
}

namespace {

// Heliocentric position of a comet, AU, ecliptic of date.
std::optional<std::array<double, 3>> cometHeliocentric(const CometRecord &comet, double jdNow)
{
    const double e = decimalReal(fieldText(comet.ecc));
    const double q = decimalReal(fieldText(comet.q));
    const double periDay = decimalReal(fieldText(comet.periDay));
    const double wholeDay = std::trunc(periDay);
    if (!(std::fabs(wholeDay) < 1e6))
        return std::nullopt;
    // No real comet passed perihelion outside these years; a date beyond
    // them is a typing error, and its orbit would be evaluated hundreds of
    // millions of revolutions away.
    const int periYear = decimalInt(fieldText(comet.periYear));
    if (periYear < kFirstPerihelionYear || periYear > kLastPerihelionYear)
        return std::nullopt;
    const double jdPeri = DLL_YMD2JD(periYear, decimalInt(fieldText(comet.periMonth)), static_cast<int>(wholeDay))
        + periDay - wholeDay;
    if (!(jdPeri >= DLL_YMD2JD(kFirstPerihelionYear, 1, 1) && jdPeri < DLL_YMD2JD(kLastPerihelionYear + 1, 1, 1)))
        return std::nullopt;
    const std::optional<OrbitPlanePoint> p = cometOrbitPlanePosition(e, q, jdNow - jdPeri);
    if (!p)
        return std::nullopt;

    const double node = decimalReal(fieldText(comet.node)) * kRadiansPerDegree;
    const double incl = decimalReal(fieldText(comet.incl)) * kRadiansPerDegree;
    const double peri = decimalReal(fieldText(comet.argPeri)) * kRadiansPerDegree;
    const double cO = std::cos(node), sO = std::sin(node);
    const double ci = std::cos(incl), si = std::sin(incl);
    const double cw = std::cos(peri), sw = std::sin(peri);
    const double X = (cO * cw - sO * ci * sw) * p->x - (cO * sw + sO * ci * cw) * p->y;
    const double Y = (sO * cw + cO * ci * sw) * p->x - (sO * sw - cO * ci * cw) * p->y;
    const double Z = si * sw * p->x + si * cw * p->y;
    return std::array<double, 3>{X, Y, Z};
}

}  // namespace

std::optional<double> cometGeocentricDistanceAu(const CometRecord &comet, double jdNow, const double earthAu[3])
{
    const std::optional<std::array<double, 3>> h = cometHeliocentric(comet, jdNow);
    if (!h)
        return std::nullopt;
    const double x = (*h)[0] - earthAu[0], y = (*h)[1] - earthAu[1], z = (*h)[2] - earthAu[2];
    const double distance = std::sqrt(x * x + y * y + z * z);
    if (!std::isfinite(distance))
        return std::nullopt;
    return distance;
}

std::optional<UnitVec16> cometDirection(const CometRecord &comet, double jdNow, const double earthAu[3],
                                        double obliquityDegrees)
{
    const std::optional<std::array<double, 3>> h = cometHeliocentric(comet, jdNow);
    if (!h)
        return std::nullopt;
    const double x = (*h)[0] - earthAu[0];
    const double y = (*h)[1] - earthAu[1];
    const double z = (*h)[2] - earthAu[2];
    const double obliquity = obliquityDegrees * kRadiansPerDegree;
    const double y1 = std::cos(obliquity) * y - std::sin(obliquity) * z;
    const double z1 = std::sin(obliquity) * y + std::cos(obliquity) * z;
    const double ra = std::atan2(y1, x);
    const double dec = std::atan(z1 / std::sqrt(x * x + y1 * y1));
    if (!std::isfinite(ra) || !std::isfinite(dec))
        return std::nullopt;
    return UnitVec16{fixedComponent(std::cos(dec) * std::cos(ra)), fixedComponent(std::cos(dec) * std::sin(ra)),
                     fixedComponent(std::sin(dec))};
}

void UpdateComets(std::vector<CometEntry> &comets, const double earthAu[3], double obliquityDegrees,
                  double jdNow)
{
    for (CometEntry &comet : comets) {
        if (comet.record.visible != 1)
            continue;
        if (const std::optional<UnitVec16> dir = cometDirection(comet.record, jdNow, earthAu, obliquityDegrees))
            comet.record.dir = *dir;
    }
}

}  // namespace nocturva
