// Picking by integer distance, the time-step commands and the view angles
// held as degree and minute texts.
#include "catalogue/Settings.h"
#include "sky/Picking.h"
#include "sky/Projection.h"
#include "sky/TimeSteps.h"
#include "common/DecimalText.h"
#include "sky/ViewDirection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace nocturva;

namespace {

// Builds a star from a fixed-point direction and a magnitude in tenths, the units pickStarLimit
// returns; every other field stays zero.
StarRecord star(std::int16_t x, std::int16_t y, std::int16_t z, std::int8_t mag10)
{
    StarRecord s{};
    s.dir = {x, y, z};
    s.mag10 = mag10;
    return s;
}

DeepSkyRecord nebula(std::int16_t x, std::int16_t y, std::int16_t z)
{
    DeepSkyRecord d{};
    d.dir = {x, y, z};
    return d;
}

// A projection whose precession is the identity (T = 0).
Projection atJ2000()
{
    Projection p;
    p.BuildProjection();
    return p;
}

// pickNearest keeps the first candidate at the least distance, tries stars before nebulae, skips
// stars whose tenths exceed the limit (71 > 70, while 70 passes), applies no limit to nebulae, and
// returns a default PickResult when nothing is picked.
TEST(Picking, NearestByStrictLessWithMagnitudeLimit)
{
    const Projection p = atJ2000();
    const FixedVec target = p.PrecessToDate(20000, 20000, 10000);
    struct Case {
        const char *name;
        std::vector<StarRecord> stars;
        std::vector<DeepSkyRecord> nebulae;
        int limit;
        PickResult expected;
    };
    const std::vector<Case> cases = {
        {"equal distance keeps the earlier star",
         {star(0, 32767, 0, 10), star(20000, 20000, 10000, 20), star(20000, 20000, 10000, 20)}, {}, 70,
         {PickKind::Star, 1}},
        {"a star beats a nebula at equal distance", {star(20000, 20000, 10000, 50)}, {nebula(20000, 20000, 10000)},
         70, {PickKind::Star, 0}},
        {"a nearer nebula beats a star", {star(20100, 20000, 10000, 50)}, {nebula(20000, 20000, 10000)}, 70,
         {PickKind::DeepSky, 0}},
        {"the nearest star fainter than the limit is never picked",
         {star(21000, 19000, 10000, 30), star(20000, 20000, 10000, 71)}, {}, 70, {PickKind::Star, 0}},
        {"a star at the limit is pickable", {star(21000, 19000, 10000, 30), star(20000, 20000, 10000, 70)}, {}, 70,
         {PickKind::Star, 1}},
        {"nebulae have no magnitude test", {star(20000, 20000, 10000, 90)}, {nebula(-20000, -20000, 10000)}, 70,
         {PickKind::DeepSky, 0}},
        {"nothing within reach", {star(-32767, -32767, -32767, 0)}, {}, 70, {}},
        {"an empty catalogue", {}, {}, 70, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pickNearest(c.stars, c.nebulae, p, c.limit, target), c.expected);
    }
}

TEST(Picking, DistanceStarLimitAndConstellation)
{
    // fixedDistance sums absolute coordinate differences: |1+4| + |−2−5| + |3−3| = 5 + 7 + 0 = 12;
    // the largest, between opposite corners, is 6 × 32767 = 196602.
    EXPECT_EQ(fixedDistance({1, -2, 3}, {-4, 5, 3}), 12);
    EXPECT_EQ(fixedDistance({32767, -32767, 32767}, {-32767, 32767, -32767}), 6 * 32767);
    // pickStarLimit reads a magnitude text as tenths cut toward zero (7.55 → 75, −1.27 → −12),
    // reads unparsable text as 0 and holds the result within ±1000.
    for (const auto &[text, limit] : std::vector<std::pair<std::string, int>>{
             {"7", 70}, {"7.55", 75}, {"-1.27", -12}, {"x", 0}, {"1e300", 1000}, {"-1e300", -1000}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(pickStarLimit(text), limit);
    }

    const Projection p = atJ2000();
    ConstellationRecord a{}, b{}, c{};
    a.labelDir = {0, 32767, 0};
    b.labelDir = {32767, 0, 0};
    c.labelDir = {32767, 0, 0};
    const std::vector<ConstellationRecord> records{a, b, c};
    // b and c both lie 2767 + 1000 + 0 = 3767 from the target and a lies 61767 away; the tie keeps
    // the earlier index, 1.
    EXPECT_EQ(nearestConstellation(records, p, p.PrecessToDate(30000, 1000, 0)), 1);
    // Every label direction lies 131068 from that corner, so no constellation is returned.
    EXPECT_EQ(nearestConstellation(records, p, {-32767, -32767, -32767}), -1);  // beyond 99999
}

TEST(Picking, PointedDirectionIsTheHorizontalDirectionTurnedToTheEquator)
{
    // At latitude 90 the zenith is the pole; at latitude 0 with sidereal
    // angle 0 the east point (azimuth 90) lies at RA 6h on the equator.
    Projection pole = atJ2000();
    // Latitude and sidereal angle take effect only through BuildProjection, so it runs again after
    // they are set.
    pole.latitudeDegrees = 90;
    pole.BuildProjection();
    // Altitude 90 is the zenith whatever the azimuth (123 here), so z is within about 67 of 32767.
    EXPECT_GT(pointedEquatorialOfDate(pole, 123, 90).z, 32700);

    Projection equator = atJ2000();
    equator.latitudeDegrees = 0;
    equator.siderealDegrees = 0;
    equator.BuildProjection();
    const FixedVec east = pointedEquatorialOfDate(equator, 90, 0);
    EXPECT_GT(east.y, 32700);
    // The east point at azimuth 90, altitude 0 comes out along y, with x and z together under 20
    // of 32767.
    EXPECT_LT(std::abs(east.x) + std::abs(east.z), 20);
}

// Direction 1 steps by the command's signed minutes and direction 2 reverses them, so 106 (+5 by
// the table below) moves 00:02 back to 23:57 of the day before; 21 is no step and leaves the time
// alone.
TEST(TimeSteps, CommandsStepTheSimulatedTime)
{
    struct Case {
        int command;
        int direction;
        SimulatedTime start;
        SimulatedTime expected;
    };
    const std::vector<Case> cases = {
        {22, 1, {"2026", "12", "31", "23", "59"}, {"2027", "1", "1", "0", "0"}},
        {23, 1, {"2026", "1", "1", "0", "0"}, {"2025", "12", "31", "23", "59"}},
        {116, 1, {"2026", "2", "28", "12", "0"}, {"2026", "3", "1", "12", "0"}},
        {121, 1, {"2026", "3", "1", "6", "30"}, {"2026", "2", "28", "18", "30"}},
        {106, 2, {"2026", "5", "5", "0", "2"}, {"2026", "5", "4", "23", "57"}},
        {107, 2, {"2026", "5", "5", "0", "2"}, {"2026", "5", "5", "0", "7"}},
        {21, 1, {"2026", "5", "5", "10", "2"}, {"2026", "5", "5", "10", "2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        Settings settings;
        settings.time = c.start;
        stepTime(settings, c.command, c.direction);
        EXPECT_EQ(settings.time, c.expected);
    }
    // Each step forwards has its step backwards.
    const std::vector<std::array<int, 3>> steps = {
        {22, 23, 1}, {19, 20, 3}, {106, 107, 5}, {111, 117, 10}, {112, 118, 60},
        {113, 119, 180}, {114, 120, 360}, {115, 121, 720}, {116, 122, 1440}};
    for (const auto &[forward, backward, minutes] : steps) {
        SCOPED_TRACE(forward);
        EXPECT_TRUE(isTimeStepCommand(forward) && isTimeStepCommand(backward));
        EXPECT_EQ(timeStepMinutes(forward), minutes);
        EXPECT_EQ(timeStepMinutes(backward), -minutes);
    }
    EXPECT_FALSE(isTimeStepCommand(21));
}

// TowardZero cuts degrees and minutes toward zero and gives both the angle's sign (−5.5 → −5,
// −30); Down floors the degrees and keeps minutes positive (−0.25 → −1 + 45/60); minutes never
// round up, so 359.9999 stays 359°59′.
TEST(ViewDirection, AnglesBecomeWholeDegreesAndMinutes)
{
    struct Case {
        double angle;
        MinuteRounding rounding;
        const char *degrees;
        const char *minutes;
    };
    const std::vector<Case> cases = {
        {30 + 20 / 60.0, MinuteRounding::TowardZero, "30", "20"},  // read back unchanged
        {30 + 20 / 60.0, MinuteRounding::Down, "30", "20"},
        {12.999, MinuteRounding::TowardZero, "12", "59"},
        {-5.5, MinuteRounding::TowardZero, "-5", "-30"},
        {-5.5, MinuteRounding::Down, "-6", "30"},
        {-0.25, MinuteRounding::Down, "-1", "45"},
        {359.9999, MinuteRounding::TowardZero, "359", "59"},
        {std::numeric_limits<double>::quiet_NaN(), MinuteRounding::Down, "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle);
        std::string degrees, minutes;
        storeAngle(degrees, minutes, c.angle, c.rounding);
        EXPECT_EQ(degrees, c.degrees);
        EXPECT_EQ(minutes, c.minutes);
        // NaN is stored as 0 and 0, so only finite angles are read back, within one minute.
        if (std::isfinite(c.angle)) {
            EXPECT_NEAR(angleOfTexts(degrees, minutes), c.angle, 1 / 60.0);
        }
    }
    std::string degrees, minutes;
    storeAngle(degrees, minutes, 1e300, MinuteRounding::TowardZero);  // held, not undefined
    EXPECT_FALSE(degrees.empty());
}

}  // namespace
