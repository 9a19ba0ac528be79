// Comet orbits against an independent two-body solution in universal
// variables, and the degenerate elements that must leave a comet in place.
#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "sky/CometOrbit.h"
#include "ephra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace nocturva;

namespace {

constexpr double kMu = 0.000295912208;  // k^2, AU^3/day^2

// Stumpff functions.
double stumpffC(double z)
{
    if (z > 1e-8)
        return (1 - std::cos(std::sqrt(z))) / z;
    if (z < -1e-8)
        return (std::cosh(std::sqrt(-z)) - 1) / -z;
    return 0.5 - z / 24;
}

double stumpffS(double z)
{
    if (z > 1e-8)
        return (std::sqrt(z) - std::sin(std::sqrt(z))) / std::pow(z, 1.5);
    if (z < -1e-8)
        return (std::sinh(std::sqrt(-z)) - std::sqrt(-z)) / std::pow(-z, 1.5);
    return 1.0 / 6 - z / 120;
}

// Orbit-plane position dt days after perihelion by the universal Kepler
// equation, solved by bisection on the universal anomaly (monotonic in it).
OrbitPlanePoint universal(double e, double q, double dt)
{
    const double alpha = (1 - e) / q;  // 1/a
    const double v0 = std::sqrt(kMu * (1 + e) / q);
    auto timeOf = [&](double chi) {
        const double z = alpha * chi * chi;
        return ((1 - alpha * q) * chi * chi * chi * stumpffS(z) + q * chi) / std::sqrt(kMu);
    };
    double lo = -1, hi = 1;
    while (timeOf(lo) > dt)
        lo *= 2;
    while (timeOf(hi) < dt)
        hi *= 2;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (timeOf(mid) < dt ? lo : hi) = mid;
    }
    const double chi = 0.5 * (lo + hi);
    const double z = alpha * chi * chi;
    const double f = 1 - chi * chi / q * stumpffC(z);
    const double g = dt - chi * chi * chi / std::sqrt(kMu) * stumpffS(z);
    return {f * q, g * v0};
}

void setText(char *field, std::size_t size, const char *text)
{
    std::memset(field, 0, size);
    std::snprintf(field, size, "%s", text);
}

#define SET(record, field, text) setText(record.field, sizeof record.field, text)

CometRecord comet(const char *e, const char *q, const char *year, const char *month, const char *day,
                  const char *node = "58.86", const char *incl = "162.24", const char *peri = "111.87")
{
    CometRecord c{};
    SET(c, ecc, e);
    SET(c, q, q);
    SET(c, periYear, year);
    SET(c, periMonth, month);
    SET(c, periDay, day);
    SET(c, node, node);
    SET(c, incl, incl);
    SET(c, argPeri, peri);
    c.visible = 1;
    c.dir = {111, 222, 333};
    return c;
}

TEST(CometOrbit, OrbitPlaneAgreesWithUniversalVariables)
{
    struct {
        double e, q, dt;
    } cases[] = {
        {0.96728, 0.5871, 0}, {0.96728, 0.5871, 100}, {0.96728, 0.5871, -100}, {0.96728, 0.5871, -3000},
        {0.999178, 0.29465, 30}, {0.999178, 0.29465, -30}, {0.999178, 0.29465, 400},
        {0.9953, 0.9143, -200}, {0.2, 2.5, 700}, {0.0, 1.0, 91},
        {1.0, 1.0, 10}, {1.0, 1.0, -10}, {1.0, 0.3, 200}, {1.0, 2.0, -1000},
        {1.2, 1.5, 200}, {1.2, 1.5, -200}, {1.0000001, 1.0, 50}, {0.9999999, 1.0, 50}, {3.5, 0.8, 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "e " << c.e << " q " << c.q << " dt " << c.dt);
        const std::optional<OrbitPlanePoint> p = cometOrbitPlanePosition(c.e, c.q, c.dt);
        ASSERT_TRUE(p);
        const OrbitPlanePoint ref = universal(c.e, c.q, c.dt);
        const double r = std::hypot(ref.x, ref.y);
        // 0.01 degree seen from the Sun, and the distance to a part in 10^4.
        const double angle = std::fabs(std::atan2(p->y, p->x) - std::atan2(ref.y, ref.x)) * 180 / M_PI;
        EXPECT_LT(angle, 0.01);
        EXPECT_NEAR(std::hypot(p->x, p->y), r, 1e-4 * r);
        if (c.dt < 0) {
            EXPECT_LT(p->y, 0.0);  // still approaching
        }
    }
}

TEST(CometOrbit, ParabolicKnownValues)
{
    const auto atPerihelion = cometOrbitPlanePosition(1.0, 0.7, 0.0);
    ASSERT_TRUE(atPerihelion);
    EXPECT_DOUBLE_EQ(atPerihelion->x, 0.7);
    EXPECT_NEAR(atPerihelion->y, 0.0, 1e-15);
    // q = 1, ten days after perihelion: W = 0.121637, v = 13.8037 degrees.
    const auto tenDays = cometOrbitPlanePosition(1.0, 1.0, 10.0);
    ASSERT_TRUE(tenDays);
    EXPECT_NEAR(std::atan2(tenDays->y, tenDays->x) * 180 / M_PI, 13.8037, 1e-4);
}

TEST(CometOrbit, DegenerateElementsGiveNoPosition)
{
    struct {
        double e, q;
    } cases[] = {
        {0.5, 0.0}, {1.0, 0.0}, {1.5, 0.0}, {0.5, -1.0}, {-0.5, 1.0}, {NAN, 1.0}, {0.5, INFINITY},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(cometOrbitPlanePosition(c.e, c.q, 10.0)) << c.e << " " << c.q;
}

TEST(CometOrbit, UpdateCometsTouchesOnlyVisibleComets)
{
    Catalogue catalogue;
    std::vector<CometEntry> comets(5);
    comets[0].record = comet("0.96728", "0.5871", "1986", "2", "9.459");
    comets[1].record = comet("0.96728", "0.5871", "1986", "2", "9.459");
    comets[1].record.visible = 0;
    comets[2].record = comet("0.5", "0", "1986", "2", "9");        // q = 0
    comets[3].record = comet("abc", "xyz", "?", "?", "?");          // nothing parses
    comets[4].record = comet("1.0", "1.0", "2026", "12", "12.5");   // parabolic, at the date shown

    double earth[3] = {-0.9, -0.45, 0.0};
    UpdateComets(comets, earth, 23.44, DLL_YMD2JD(1986, 3, 1));
    EXPECT_NE(comets[0].record.dir.x, 111);
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(comets[i].record.dir.x, 111) << i;
        EXPECT_EQ(comets[i].record.dir.y, 222) << i;
        EXPECT_EQ(comets[i].record.dir.z, 333) << i;
    }
    // A unit vector.
    const auto &d = comets[0].record.dir;
    EXPECT_NEAR(std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z), 32767, 3);
}

TEST(CometOrbit, DirectionOfHalleyInMarch1986)
{
    // The geocentric direction worked out here from the universal-variable
    // orbit: heliocentric comet minus heliocentric Earth, turned equatorial.
    CometRecord halley = comet("0.96728", "0.5871", "1986", "2", "9.459", "58.860", "162.242", "111.866");
    const double jd = DLL_YMD2JD(1986, 3, 20);
    const double dt = jd - (DLL_YMD2JD(1986, 2, 9) + 0.459);
    const OrbitPlanePoint p = universal(0.96728, 0.5871, dt);
    const double d2r = M_PI / 180;
    const double O = 58.860 * d2r, i = 162.242 * d2r, w = 111.866 * d2r;
    const double X = (cos(O) * cos(w) - sin(O) * cos(i) * sin(w)) * p.x - (cos(O) * sin(w) + sin(O) * cos(i) * cos(w)) * p.y;
    const double Y = (sin(O) * cos(w) + cos(O) * cos(i) * sin(w)) * p.x - (sin(O) * sin(w) - cos(O) * cos(i) * cos(w)) * p.y;
    const double Z = sin(i) * sin(w) * p.x + sin(i) * cos(w) * p.y;
    const double earth[3] = {-0.99, 0.05, 0.0};
    const double eps = 23.44 * d2r;
    const double x = X - earth[0], y = Y - earth[1], z = Z - earth[2];
    const double ye = cos(eps) * y - sin(eps) * z, ze = sin(eps) * y + cos(eps) * z;
    const double n = std::sqrt(x * x + ye * ye + ze * ze);

    const auto dir = cometDirection(halley, jd, earth, 23.44);
    ASSERT_TRUE(dir);
    // Truncated components leave the stored vector a little short: compare
    // directions, not lengths.
    const double length = std::sqrt(double(dir->x) * dir->x + double(dir->y) * dir->y + double(dir->z) * dir->z);
    const double dot = (dir->x * x + dir->y * ye + dir->z * ze) / (length * n);
    EXPECT_LT(std::acos(std::min(1.0, dot)) * 180 / M_PI, 0.01);
}

TEST(CometOrbit, KeplerIsSolvedWithinAFixedNumberOfStepsForAnyInput)
{
    // Elements that ran the old fixed-point iteration into its million-step
    // cap or the hyperbolic one into a thousand: perihelion two billion
    // years away, e a hair below and above 1, huge and tiny distances.
    const double hugeDt = 2e9 * 365.25;
    struct {
        double e, q, dt;
    } cases[] = {
        {0.5, 1.0, hugeDt}, {0.99999999, 1.0, hugeDt}, {0.99999999, 1.0, 1e-3}, {0.9999999999, 0.01, 3.0},
        {0.999, 1e-6, -1e7}, {0.1, 1e6, 1e9}, {0.0, 1.0, -hugeDt},
        {1.0000000001, 1.0, hugeDt}, {1.0000000001, 1.0, -1e-3}, {1e6, 1.0, 1e12}, {1.5, 1e-9, 1e6},
        {1.5, 1e9, 1.0}, {50.0, 0.1, -hugeDt},
        // Found by fuzzing: near e = 1 and a small mean anomaly the slope
        // vanishes at the root and Newton only crawled towards it.
        {0.99999999999999, 61.29886, 2460325.4}, {0.99999999999999, 61.29886, 1e3},
        {0.9999999999999999, 1.0, 10.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "e " << c.e << " q " << c.q << " dt " << c.dt);
        int steps = -1;
        const std::optional<OrbitPlanePoint> p = cometOrbitPlanePosition(c.e, c.q, c.dt, &steps);
        EXPECT_GE(steps, 1);
        EXPECT_LE(steps, kMaxKeplerSteps);
        if (p) {
            EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y));
            // On the conic r (1 + e cos v) = q (1 + e), written as r + e x
            // so that far out on a hyperbola no cancellation hides an error.
            const double r = std::hypot(p->x, p->y);
            EXPECT_NEAR(r + c.e * p->x, c.q * (1 + c.e), 1e-9 * (r + c.e * std::fabs(p->x)) + 1e-12);
        }
    }
}

TEST(CometOrbit, ElementsNoRealCometHasLeaveItUndrawn)
{
    // Decimal text saturates to the int limits; none of it may reach the
    // calendar's arithmetic or be drawn.
    struct {
        const char *name;
        CometRecord record;
    } cases[] = {
        {"month at the int limit", comet("0.96728", "0.5871", "1986", "2147483647", "9.459")},
        {"year at the int limit", comet("0.96728", "0.5871", "-2147483648", "2", "9.459")},
        {"year 2 billion", comet("0.5", "1.0", "2000000000", "1", "1")},
        {"year 10000", comet("0.5", "1.0", "10000", "1", "1")},
        {"year -10000", comet("0.5", "1.0", "-10000", "12", "31")},
        {"month past year 9999", comet("0.5", "1.0", "9999", "13", "1")},
        {"day past year 9999", comet("0.5", "1.0", "9999", "12", "999999")},
        {"q zero", comet("0.5", "0", "1986", "2", "9")},
        {"q negative", comet("0.5", "-1", "1986", "2", "9")},
        {"e negative", comet("-0.1", "1", "1986", "2", "9")},
    };
    const double earth[3] = {-0.99, 0.05, 0.0};
    std::vector<CometEntry> comets(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(cometDirection(cases[i].record, DLL_YMD2JD(2024, 1, 15), earth, 23.44)) << cases[i].name;
        comets[i].record = cases[i].record;
    }
    UpdateComets(comets, earth, 23.44, DLL_YMD2JD(2024, 1, 15) + 21.5 / 24);
    for (std::size_t i = 0; i < comets.size(); ++i)
        EXPECT_EQ(comets[i].record.dir.x, 111) << cases[i].name;
    // The ends of the range still give a position.
    EXPECT_TRUE(cometDirection(comet("0.5", "1.0", "9999", "12", "31"), DLL_YMD2JD(2024, 1, 15), earth, 23.44));
    EXPECT_TRUE(cometDirection(comet("0.5", "1.0", "-9999", "1", "1"), DLL_YMD2JD(2024, 1, 15), earth, 23.44));
}

}  // namespace
