/*
 * Recomputes the solar-body directions for the projection's instant, either from the ephemeris
 * library or from each record's mean elements through Kepler's equation. In the ephemeris path,
 * DLL_ShisaMoon places the Moon for the site. Afterwards the Earth's position is passed on to
 * UpdateComets. Both paths rotate ecliptic vectors to equatorial and store them as 16-bit
 * fixed-point unit vectors, and both leave the Sun's direction in the Earth slot as well as the
 * Sun slot. Only the ephemeris path updates moonElongationDegrees.
 */
#include "sky/SkyState.h"

#include "catalogue/Catalogue.h"
#include "common/Angles.h"
#include "common/FixedVector.h"
#include "sky/CometOrbit.h"
#include "sky/Projection.h"
#include "ephra.h"

#include <cmath>

namespace nocturva {
namespace {

constexpr int kSunSlot = 0;
constexpr int kMoonSlot = 1;
constexpr int kEarthSlot = 4;
constexpr double kKeplerTolerance = 1e-6;
// The mean elements have e below 0.25; a hand-edited WAKU.DAT with e near or
// above 1 must not hang the update. Such a body keeps its last direction.
constexpr int kMaxKeplerSteps = 100000;

std::int16_t fixedComponent(double value)
{
    return static_cast<std::int16_t>(std::trunc(kFixedUnit * value));
}

UnitVec16 unitVec16(double raRadians, double decRadians)
{
    return UnitVec16{fixedComponent(std::cos(decRadians) * std::cos(raRadians)),
                     fixedComponent(std::cos(decRadians) * std::sin(raRadians)),
                     fixedComponent(std::sin(decRadians))};
}

// x - truncate(x / 360) x 360, plus 360 when negative.
double reducedDegrees(double x)
{
    // -30 gives 330 and 725 gives 5; trunc leaves negative remainders for negative x, which the
    // +360 lifts.
    double r = x - std::trunc(x / 360) * 360;
    if (r < 0)
        r += 360;
    return r;
}

// x - floor(x / 360) x 360, in radians.
double reducedRadians(double degrees)
{
    // floor gives a remainder in [0, 360) for either sign, so -30 becomes 330 degrees before the
    // conversion.
    return radiansFromDegrees(degrees - std::floor(degrees / 360) * 360);
}

void ephemerisMode(const Projection &projection, std::span<SolarBodyRecord> bodies, SkyState &state,
                   double earthAu[3])
{
    UVW planets[EPHRA_BODY_COUNT];
    double moonParallax = 0;
    DLL_MotionPlanets(projection.t, planets, &moonParallax);

    const double moonLongitude =
        reducedDegrees(degreesFromRadians(std::atan2(planets[kMoonSlot].y, planets[kMoonSlot].x)));
    const double sunLongitude =
        reducedDegrees(degreesFromRadians(std::atan2(planets[kSunSlot].y, planets[kSunSlot].x)));
    // A Moon at 10 and a Sun at 350 degrees give -340, which is reduced to 20.
    state.moonElongationDegrees = reducedDegrees(moonLongitude - sunLongitude);

    for (int slot = 0; slot < EPHRA_BODY_COUNT; ++slot) {
        SolarBodyRecord &body = bodies[static_cast<std::size_t>(slot)];
        // Slots run upward, so the Sun's slot 0 is already updated when the Earth slot copies it;
        // the Earth's own vector goes only to earthAu, for the comets.
        if (slot == kEarthSlot) {
            body.dir = bodies[kSunSlot].dir;
            earthAu[0] = planets[slot].x;
            earthAu[1] = planets[slot].y;
            earthAu[2] = planets[slot].z;
            continue;
        }
        const FixedVec q = projection.EclipticToEquatorial(
            static_cast<int>(std::trunc(planets[slot].x * kFixedUnit)),
            static_cast<int>(std::trunc(planets[slot].y * kFixedUnit)),
            static_cast<int>(std::trunc(planets[slot].z * kFixedUnit)));
        body.dir = UnitVec16{static_cast<std::int16_t>(q.x), static_cast<std::int16_t>(q.y),
                             static_cast<std::int16_t>(q.z)};
    }

    // The Moon is shown from the observer's site.
    const UVW &moon = planets[kMoonSlot];
    const double obliquity = radiansFromDegrees(projection.obliquityDegrees);
    // Rotates the geocentric Moon about the x axis by the obliquity, from ecliptic to equatorial,
    // to get RA and Dec in degrees.
    const double y1 = std::cos(obliquity) * moon.y - std::sin(obliquity) * moon.z;
    const double z1 = std::sin(obliquity) * moon.y + std::cos(obliquity) * moon.z;
    double ra = degreesFromRadians(std::atan2(y1, moon.x));
    double dec = degreesFromRadians(std::atan2(z1, std::sqrt(moon.x * moon.x + y1 * y1)));
    double semiDiameter = 0;
    // ra and dec are rewritten in place, given the hour angle as the sidereal angle minus RA; the
    // result replaces the Moon direction set in the loop.
    DLL_ShisaMoon(&ra, &dec, &semiDiameter, moonParallax, projection.latitudeDegrees,
                  projection.siderealDegrees - ra);
    bodies[kMoonSlot].dir = unitVec16(radiansFromDegrees(ra), radiansFromDegrees(dec));
}

struct Heliocentric {
    bool valid = false;
    double x = 0, y = 0, z = 0;
};

// Position of one body from its mean elements, AU, ecliptic of date.
Heliocentric fromElements(const SolarBodyRecord &body, int slot, double t)
{
    const double a = body.a;
    const double e = body.e;
    const double inclination = radiansFromDegrees(body.incl);
    // The angles advance linearly in t from their epoch values and are reduced to [0, 2π); the
    // inclination is used as stored.
    const double node = reducedRadians(body.node0 + body.nodeRate * t);
    double peri = reducedRadians(body.peri0 + body.periRate * t);
    const double m = reducedRadians(body.anom0 + body.anomRate * t);
    double meanAnomaly = m;
    double extraA = 0, extraB = 0;
    if (slot == kMoonSlot) {
        // The largest periodic terms of the Moon's motion, from its mean
        // elongation A and the Sun's mean anomaly B.
        extraA = reducedRadians(body.extraA0 + body.extraARate * t);
        extraB = reducedRadians(body.extraB0 + body.extraBRate * t);
        meanAnomaly = m + 0.01026 * std::sin(2 * extraA) + 0.0216 * std::sin(2 * extraA - m)
            - 0.01124 * std::sin(extraB);
        peri = peri + 0.00801 * std::sin(extraB);
    }

    // Fixed-point iteration of E = M + e sin E until two steps differ by at most kKeplerTolerance;
    // passing kMaxKeplerSteps or reaching a non-finite E gives an invalid position.
    double e0 = meanAnomaly;
    double e1 = meanAnomaly + e * std::sin(e0);
    for (int step = 1; std::fabs(e0 - e1) > kKeplerTolerance; ++step) {
        if (step >= kMaxKeplerSteps || !std::isfinite(e1))
            return {};
        e0 = e1;
        e1 = meanAnomaly + e * std::sin(e0);
    }
    const double x = a * (std::cos(e1) - e);
    const double y = a * std::sqrt(1 - e * e) * std::sin(e1);
    const double r = std::sqrt(x * x + y * y);
    // atan alone spans only half a turn, so π is added when x < 0: E = π/2, e = 0.1, a = 1 give x
    // = -0.1, y ≈ 0.995 and v ≈ -1.471 + π ≈ 1.671.
    double v = std::atan(y / x);
    if (x < 0)
        v += kPi;

    const double u = peri + v;
    const double c = std::cos(u);
    const double s1 = std::cos(inclination) * std::sin(u);
    const double s2 = std::sin(inclination) * std::sin(u);
    const double b = std::atan(s2 / std::sqrt(c * c + s1 * s1));
    // The same quadrant fix applies to the longitude after u = peri + v is rotated by the
    // inclination; the node is added afterwards.
    double l = std::atan(s1 / c);
    if (c < 0)
        l += kPi;
    l += node;
    if (slot == kMoonSlot) {
        l = l - 0.00061 * std::sin(extraA) + 0.0008 * std::sin(2 * extraA - extraB)
            + 0.001 * std::sin(2 * extraA - meanAnomaly - extraB);
    }
    Heliocentric p{true, r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b)};
    // An e above 1 makes sqrt(1 - e*e) NaN, and such a non-finite position is reported as invalid.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return {};
    return p;
}

bool orbitalElementsMode(const Projection &projection, std::span<SolarBodyRecord> bodies, double earthAu[3])
{
    Heliocentric positions[EPHRA_BODY_COUNT];
    // Slot 0, the Sun, is never solved and stays invalid; it gets the Earth slot's direction at
    // the end.
    for (int slot = 1; slot < EPHRA_BODY_COUNT; ++slot)
        positions[slot] = fromElements(bodies[static_cast<std::size_t>(slot)], slot, projection.t);
    const Heliocentric &earth = positions[kEarthSlot];
    if (!earth.valid)
        return false;  // no place to see anything from: every body keeps its direction
    earthAu[0] = earth.x;
    earthAu[1] = earth.y;
    earthAu[2] = earth.z;

    const double obliquity = radiansFromDegrees(projection.obliquityDegrees);
    for (int slot = 1; slot < EPHRA_BODY_COUNT; ++slot) {
        const Heliocentric &p = positions[slot];
        if (!p.valid)
            continue;
        double x, y, z;
        if (slot == kEarthSlot) {
            // The Earth slot gets the Earth-to-Sun vector; the other bodies become geocentric by
            // subtracting the Earth.
            x = -earth.x, y = -earth.y, z = -earth.z;
        } else if (slot == kMoonSlot) {
            // The Moon's elements are geocentric already.
            x = p.x, y = p.y, z = p.z;
        } else {
            x = p.x - earth.x, y = p.y - earth.y, z = p.z - earth.z;
        }
        const double y1 = std::cos(obliquity) * y - std::sin(obliquity) * z;
        const double z1 = std::sin(obliquity) * y + std::cos(obliquity) * z;
        // ra lies in (-π/2, 3π/2), which unitVec16 takes as it is, since it uses only cos and sin.
        double ra = std::atan(y1 / x);
        if (x < 0)
            ra += kPi;
        const double dec = std::atan(z1 / std::sqrt(x * x + y1 * y1));
        if (std::isfinite(ra) && std::isfinite(dec))
            bodies[static_cast<std::size_t>(slot)].dir = unitVec16(ra, dec);
    }
    // The Sun is seen opposite the Earth.
    bodies[kSunSlot].dir = bodies[kEarthSlot].dir;
    return true;
}

}  // namespace

void UpdateSkyState(const Projection &projection, Catalogue &catalogue, SkyState &state)
{
    std::span<SolarBodyRecord> bodies = catalogue.solarBodies();
    // Too few records leave all directions and the comets untouched; so does a failed elements
    // solution, which returns before UpdateComets.
    if (bodies.size() < static_cast<std::size_t>(EPHRA_BODY_COUNT))
        return;
    double earthAu[3] = {0, 0, 0};
    if (state.orbitalElementsMode) {
        if (!orbitalElementsMode(projection, bodies, earthAu))
            return;
    } else {
        ephemerisMode(projection, bodies, state, earthAu);
    }
    // earthAu holds the library's Earth vector in the ephemeris path and the mean-element position
    // otherwise.
    UpdateComets(catalogue.comets(), earthAu, projection.obliquityDegrees, cometJulianDay(projection.t));
}

}  // namespace nocturva
