#include "sky/CometOrbit.h"

#include "sky/TimeArguments.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "common/DecimalText.h"
#include "ephra.h"

#include <array>
#include <cmath>

namespace nocturva {
namespace {

constexpr double kGaussSquared = 0.000295912208;        // k^2, AU^3 / day^2
constexpr double kTolerance = 1e-6;                     // radians
constexpr double kRadiansPerDegree = 0.017453292520882225;
constexpr double kDegreesPerRadian = 57.29577951;

// The fixed-point Kepler iteration shrinks its error by about e each step:
// a million steps take every orbit up to e = 0.99998 from any anomaly to the
// tolerance. Beyond that the comet stays where it was drawn last.
constexpr int kMaxKeplerSteps = 1000000;
// Newton's method finishing the elliptic iteration.
constexpr int kMaxNewtonSteps = 100;
constexpr double kNewtonTolerance = 1e-11;
// Newton's method on the hyperbolic equation either converges within a few
// dozen steps or runs away.
constexpr int kMaxHyperbolicSteps = 1000;

std::optional<OrbitPlanePoint> elliptic(double e, double q, double dt)
{
    const double a = q / (1 - e);
    const double n = std::sqrt(kGaussSquared / std::pow(a, 3));
    const double m = n * dt;
    double e0 = m;
    double e1 = m + e * std::sin(e0);
    int steps = 1;
    while (std::fabs(e0 - e1) > kTolerance) {
        if (++steps > kMaxKeplerSteps || !std::isfinite(e1))
            return std::nullopt;
        e0 = e1;
        e1 = m + e * std::sin(e0);
    }
    // The iteration stops on a step below the tolerance, not on an error
    // below it: for e near 1 near perihelion, where each step shrinks the
    // error only by e cos E, it stops far from the solution (a comet like
    // C/2020 F3 a month from perihelion came out 0.4 degrees off). Newton's
    // method finishes the job from where it stopped.
    double anomaly = e1;
    for (int step = 0;; ++step) {
        const double correction = (anomaly - e * std::sin(anomaly) - m) / (1 - e * std::cos(anomaly));
        if (!std::isfinite(correction) || step >= kMaxNewtonSteps)
            return std::nullopt;
        anomaly -= correction;
        if (std::fabs(correction) <= kNewtonTolerance * (1 + std::fabs(anomaly)))
            break;
    }
    return OrbitPlanePoint{a * (std::cos(anomaly) - e), a * std::sqrt(1 - e * e) * std::sin(anomaly)};
}

std::optional<OrbitPlanePoint> hyperbolic(double e, double q, double dt)
{
    const double a = q / (e - 1);
    const double n = std::sqrt(kGaussSquared / std::pow(a, 3));
    const double m = n * dt;
    double f = 0.5;
    for (int step = 0;; ++step) {
        const double delta = (m - e * std::sinh(f) + f) / (e * std::cosh(f) - 1);
        if (!std::isfinite(delta) || step >= kMaxHyperbolicSteps)
            return std::nullopt;
        if (std::fabs(delta) <= kTolerance)
            break;
        f = f + delta;
    }
    // Just above e = 1 the equation has a near double root at F = 0 and the
    // steps shrink only by a third each: a step below the tolerance can still
    // leave F well off. The same Newton steps, continued to full precision,
    // finish it.
    for (int step = 0;; ++step) {
        const double delta = (m - e * std::sinh(f) + f) / (e * std::cosh(f) - 1);
        if (!std::isfinite(delta) || step >= kMaxNewtonSteps)
            return std::nullopt;
        f = f + delta;
        if (std::fabs(delta) <= kNewtonTolerance * (1 + std::fabs(f)))
            break;
    }
    return OrbitPlanePoint{a * (e - std::cosh(f)), a * std::sqrt(e * e - 1) * std::sinh(f)};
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
    return static_cast<std::int16_t>(std::trunc(32767 * value));
}

}  // namespace

std::optional<OrbitPlanePoint> cometOrbitPlanePosition(double e, double q, double dtDays)
{
    if (!(q > 0) || !(e >= 0) || !std::isfinite(q) || !std::isfinite(e) || !std::isfinite(dtDays))
        return std::nullopt;
    std::optional<OrbitPlanePoint> p;
    if (e < 1)
        p = elliptic(e, q, dtDays);
    else if (e > 1)
        p = hyperbolic(e, q, dtDays);
    else
        p = parabolic(q, dtDays);
    if (p && (!std::isfinite(p->x) || !std::isfinite(p->y)))
        return std::nullopt;
    return p;
}

double cometJulianDay(const SimulatedTime &time)
{
    const CivilInstant c = civilInstantOf(time);
    return DLL_YMD2JD(c.year, c.month, c.day) + c.hour * 0.041666666666666664 + c.minute * 0.0006944444444444445;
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
    const double jdPeri = DLL_YMD2JD(decimalInt(fieldText(comet.periYear)), decimalInt(fieldText(comet.periMonth)),
                                     static_cast<int>(wholeDay))
        + periDay - wholeDay;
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
                  const SimulatedTime &time)
{
    const double jdNow = cometJulianDay(time);
    for (CometEntry &comet : comets) {
        if (comet.record.visible != 1)
            continue;
        if (const std::optional<UnitVec16> dir = cometDirection(comet.record, jdNow, earthAu, obliquityDegrees))
            comet.record.dir = *dir;
    }
}

}  // namespace nocturva
