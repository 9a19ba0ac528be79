// Distances and the Moon's phase shown for a picked body.
#include "ephemeris/reference.h"
#include "ephra.h"
#include "sky/BodyInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using namespace nocturva;

namespace {

constexpr double kDegree = 0.017453292519943295;

// T of a UT instant.
double centuries(int year, int month, int day, double hour)
{
    return (DLL_YMD2JD(year, month, day) + hour / 24 - 2451545.0) / 36525;
}

// Against VSOP87, ELP 2000-82B and ERFA's Earth.
TEST(BodyInfo, DistancesFromTheEarthAgreeWithTheReferences)
{
    const auto rectangular = [](const reference::Spherical &s) {
        const double l = s.longitude * kDegree, b = s.latitude * kDegree;
        return std::array<double, 3>{s.distance * std::cos(b) * std::cos(l), s.distance * std::cos(b) * std::sin(l),
                                     s.distance * std::sin(b)};
    };
    const std::pair<int, reference::Body> planets[] = {
        {2, reference::Body::Mercury}, {3, reference::Body::Venus},   {5, reference::Body::Mars},
        {6, reference::Body::Jupiter}, {7, reference::Body::Saturn},  {8, reference::Body::Uranus},
        {9, reference::Body::Neptune}, {10, reference::Body::Pluto}};
    for (const double t : {centuries(2026, 1, 15, 12), centuries(1990, 6, 1, 0), centuries(2040, 11, 20, 6)}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(*bodyDistanceAu(0, t), reference::sun(t).distance, 1e-4);
        const std::array<double, 3> earth = reference::earth(t);
        for (const auto &[record, body] : planets) {
            SCOPED_TRACE(record);
            const std::array<double, 3> p = rectangular(reference::planet(body, t));
            const double expected = std::hypot(p[0] - earth[0], p[1] - earth[1], p[2] - earth[2]);
            EXPECT_NEAR(*bodyDistanceAu(record, t), expected, expected * 0.002);
        }
        const double km = reference::moon(t).distance;
        EXPECT_NEAR(moonDistanceKm(t), km, km * 0.002);
        EXPECT_NEAR(*bodyDistanceAu(1, t), moonDistanceKm(t) / 149597870.7, 1e-12);
    }
    EXPECT_FALSE(bodyDistanceAu(4, 0).has_value());   // the Earth's own record
    EXPECT_FALSE(bodyDistanceAu(11, 0).has_value());
}

TEST(BodyInfo, MoonPhase)
{
    struct Case {
        double elongation;
        const char *name;
        double illuminated;
    } cases[] = {{0, "新月", 0}, {45, "三日月", 0.146}, {90, "上弦", 0.5}, {180, "満月", 1},
                 {270, "下弦", 0.5}, {350, "新月", 0.008}, {-90, "下弦", 0.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elongation);
        const MoonPhase phase = moonPhase(c.elongation);
        EXPECT_EQ(std::string(phase.name), c.name);
        EXPECT_NEAR(phase.illuminated, c.illuminated, 0.001);
    }
    EXPECT_NEAR(moonPhase(180).ageDays, 14.77, 0.01);
}

}  // namespace
