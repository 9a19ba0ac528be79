// The time arguments of a simulated instant and the stepping of the date.
#include "sky/TimeArguments.h"

#include "ephra.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace nocturva;

namespace {

// Checks every field at one instant against ERFA's 1982 GMST model; julianDay0 is the civil date's
// own 0h Julian day, 2451544.5, with no time of day in it.
TEST(TimeArguments, SagaAtJ2000)
{
    // 2000-01-01 21:00 at +9 is 12:00 UT: T is exactly 0.
    const CivilInstant local{2000, 1, 1, 21, 0, 0};
    // Degrees and minutes combine as 130 + 18/60 = 130.3; with the third argument false the value
    // stays east as it is.
    const double longitude = siteLongitudeDegrees(130, 18, false);
    EXPECT_DOUBLE_EQ(longitude, 130.3);
    const TimeArguments args = computeTimeArguments(local, 9, longitude);
    EXPECT_EQ(args.julianDay0, 2451544.5);
    EXPECT_NEAR(args.t, 0.0, 1e-15);
    // eraGmst82 returns radians, and times 12/π turns them into hours (2π becomes 24); the UT
    // Julian day is passed whole in the first part with 0 in the second.
    const double gmstHours = eraGmst82(2451545.0, 0.0) * 12 / ERFA_DPI;
    EXPECT_NEAR(args.greenwichSiderealHours, gmstHours, 1e-7);
    // Local sidereal time is Greenwich sidereal time plus east longitude in hours (130.3/15 ≈
    // 8.687), folded into 0 to 24 by fmod.
    EXPECT_NEAR(args.localSiderealHours, std::fmod(gmstHours + 130.3 / 15, 24.0), 1e-7);
    EXPECT_DOUBLE_EQ(args.localSiderealDegrees, args.localSiderealHours * 15);
}

// Taking the zone off can move the universal date a day either way; each case gives the expected
// UT as a Julian day worked by hand, 2460369.5 being 29 February 2024.
TEST(TimeArguments, UniversalTimeAcrossTheDateLine)
{
    // Local 03:30 at +9 is 18:30 UT of the day before; at -5 it is 08:30 UT.
    struct {
        CivilInstant local;
        int zone;
        double utJulianDay;
    } cases[] = {
        {{2024, 3, 1, 3, 30, 0}, 9, 2460369.5 + 18.5 / 24},
        {{2024, 3, 1, 3, 30, 0}, -5, 2460370.5 + 8.5 / 24},
        {{1999, 12, 31, 23, 59, 0}, 0, 2451543.5 + (23 + 59 / 60.0) / 24},
    };
    for (const auto &c : cases) {
        const TimeArguments args = computeTimeArguments(c.local, c.zone, 0.0);
        // T is Julian centuries from J2000: (JD − 2451545.0)/36525.
        EXPECT_NEAR(args.t, (c.utJulianDay - 2451545.0) / 36525, 1e-12);
        const double gmst = eraGmst82(c.utJulianDay, 0.0) * 12 / ERFA_DPI;
        double diff = std::fabs(args.greenwichSiderealHours - gmst);
        // The smaller of diff and 24 − diff is the gap around the 24-hour circle, so 23.9999999
        // against 0.0000001 counts as 2e-7 apart, not about 24.
        EXPECT_LT(std::min(diff, 24 - diff), 1e-6);
    }
}

// Fractional zones are taken off whole, minutes included: 03:10 at 5.5 is 21:40 UT of the day
// before, 23:50 at −3.5 is 03:20 of the day after, and 12:00 at 12.75 is 23:15 of the day before.
TEST(TimeArguments, ZonesWithMinutes)
{
    // Universal time is local time minus the whole zone: at New Delhi 12:00
    // is 06:30 UT, at St. John's (-3.5) 12:00 is 15:30 UT.
    struct {
        CivilInstant local;
        double zone;
        double longitude;
        double utJulianDay;
    } cases[] = {
        {{2026, 12, 13, 12, 0, 0}, 5.5, 77.2, 2461387.5 + 6.5 / 24},
        {{2026, 12, 13, 3, 10, 0}, 5.5, 77.2, 2461386.5 + (21 + 40 / 60.0) / 24},  // the day before in UT
        {{2026, 12, 13, 20, 15, 0}, 9.5, 138.6, 2461387.5 + (10 + 45 / 60.0) / 24},
        {{2026, 12, 13, 12, 0, 0}, -3.5, 307.3, 2461387.5 + 15.5 / 24},
        {{2026, 12, 13, 23, 50, 0}, -3.5, 307.3, 2461388.5 + (3 + 20 / 60.0) / 24},  // the day after in UT
        {{2026, 12, 13, 12, 0, 0}, 5.75, 85.3, 2461387.5 + 6.25 / 24},
        {{2026, 12, 13, 12, 0, 0}, 12.75, 183.4, 2461386.5 + 23.25 / 24},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.local.hour << ":" << c.local.minute << " at " << c.zone);
        const TimeArguments args = computeTimeArguments(c.local, c.zone, c.longitude);
        EXPECT_NEAR(args.t, (c.utJulianDay - 2451545.0) / 36525, 1e-12);
        const double gmst = eraGmst82(c.utJulianDay, 0.0) * 12 / ERFA_DPI;
        double diff = std::fabs(args.greenwichSiderealHours - gmst);
        EXPECT_LT(std::min(diff, 24 - diff), 1e-6);
        const double lst = std::fmod(gmst + c.longitude / 15, 24.0);
        diff = std::fabs(args.localSiderealHours - lst);
        EXPECT_LT(std::min(diff, 24 - diff), 1e-6);
    }
}

// The hour handed to DLL_JD2GST is 4 − zone, which runs from −9 (zone 13) to 16 (zone −12),
// outside 0 to 23, while the date stays 2026-12-13; the results must still equal the library's bit
// for bit, hence EXPECT_EQ.
TEST(TimeArguments, WholeHourZonesGoStraightToTheLibrary)
{
    // A whole-hour zone is taken off the hour alone: the results are the
    // library's to the last bit.
    for (const int zone : {9, 0, -5, 13, -12}) {
        SCOPED_TRACE(zone);
        const CivilInstant local{2026, 12, 13, 4, 17, 33};
        const TimeArguments args = computeTimeArguments(local, zone, 130.3);
        double t0 = 0;
        const double jd0 = DLL_YMD2JD(2026, 12, 13);
        // t0 receives a T from the library; the expected args.t adds to it the UT time of day in
        // centuries, for zone 9 (4.2925 − 9)/24/36525.
        const double gst = DLL_JD2GST(jd0, 4 - zone, 17, 33, &t0);
        EXPECT_EQ(args.greenwichSiderealHours, gst);
        EXPECT_EQ(args.localSiderealHours, DLL_GST2LST(gst, 130.3));
        EXPECT_EQ(args.t, t0 + (4 + 17 / 60.0 + 33 / 3600.0 - zone) / 24 / 36525);
    }
}

// zoneOffsetOf splits hours into hours, minutes and seconds that all carry the zone's sign, so
// −3.5 is −3 h −30 min and −0.5 is 0 h −30 min; 0.1 h is 6 minutes, and huge zones are held at ±24
// hours.
TEST(ZoneOffset, SplitsTheZoneWithItsSign)
{
    struct {
        double zone;
        ZoneOffset split;
    } cases[] = {
        {9, {9, 0, 0}},       {0, {0, 0, 0}},         {-5, {-5, 0, 0}},     {5.5, {5, 30, 0}},
        {-3.5, {-3, -30, 0}}, {5.75, {5, 45, 0}},     {-0.5, {0, -30, 0}},  {12.75, {12, 45, 0}},
        {0.1, {0, 6, 0}},     {1e9, {24, 0, 0}},      {-1e9, {-24, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        const ZoneOffset z = zoneOffsetOf(c.zone);
        EXPECT_EQ(z.hours, c.split.hours);
        EXPECT_EQ(z.minutes, c.split.minutes);
        EXPECT_EQ(z.seconds, c.split.seconds);
    }
    EXPECT_EQ(zoneOffsetOf(9).inHours(), 9.0);
    EXPECT_EQ(zoneOffsetOf(-3.5).inHours(), -3.5);
}

TEST(TimeArguments, WesternLongitude)
{
    EXPECT_DOUBLE_EQ(siteLongitudeDegrees(75, 30, true), 284.5);
    EXPECT_DOUBLE_EQ(siteLongitudeDegrees(0, 0, false), 0.0);
    const TimeArguments east = computeTimeArguments({2010, 6, 1, 12, 0, 0}, 0, 0.0);
    // 90° west is stored as 270, putting local sidereal time 18 hours past Greenwich, so east −
    // west is −18 or +6; adding 24 and folding by fmod gives 6 either way.
    const TimeArguments west = computeTimeArguments({2010, 6, 1, 12, 0, 0}, 0, siteLongitudeDegrees(90, 0, true));
    double diff = east.localSiderealHours - west.localSiderealHours;
    EXPECT_NEAR(std::fmod(diff + 24, 24.0), 6.0, 1e-9);
}

// Minutes carry through hour, day, month and year, with 2024 a leap year (28 February plus a day
// is the 29th) and 2023 not (it is 1 March).
TEST(StepCivilInstant, RollsTheDate)
{
    struct {
        CivilInstant from;
        int minutes;
        CivilInstant to;
    } cases[] = {
        {{2026, 12, 12, 23, 59, 0}, 1, {2026, 12, 13, 0, 0, 0}},
        {{2026, 12, 31, 23, 0, 0}, 60, {2027, 1, 1, 0, 0, 0}},
        {{2027, 1, 1, 0, 0, 0}, -1, {2026, 12, 31, 23, 59, 0}},
        {{2024, 2, 28, 12, 0, 0}, 1440, {2024, 2, 29, 12, 0, 0}},
        {{2023, 2, 28, 12, 0, 0}, 1440, {2023, 3, 1, 12, 0, 0}},
        {{2024, 3, 1, 0, 4, 0}, -5, {2024, 2, 29, 23, 59, 0}},
        {{2026, 6, 15, 10, 0, 0}, -1440, {2026, 6, 14, 10, 0, 0}},
        {{2026, 6, 15, 10, 0, 0}, 0, {2026, 6, 15, 10, 0, 0}},
        // More than a day either way still carries whole days.
        {{2026, 6, 15, 10, 0, 0}, 3 * 1440 + 5, {2026, 6, 18, 10, 5, 0}},
        {{2026, 6, 15, 10, 0, 0}, -3 * 1440 - 5, {2026, 6, 12, 9, 55, 0}},
    };
    for (const auto &c : cases) {
        const CivilInstant got = stepCivilInstant(c.from, c.minutes);
        SCOPED_TRACE(testing::Message() << c.from.year << "-" << c.from.month << "-" << c.from.day << " "
                                        << c.from.hour << ":" << c.from.minute << " + " << c.minutes);
        EXPECT_EQ(got.year, c.to.year);
        EXPECT_EQ(got.month, c.to.month);
        EXPECT_EQ(got.day, c.to.day);
        EXPECT_EQ(got.hour, c.to.hour);
        EXPECT_EQ(got.minute, c.to.minute);
    }
}

}  // namespace

#include "catalogue/Settings.h"

namespace {

// Settings holds the simulated time and the site as text; timeArgumentsOf parses them and must
// give the same T and sidereal degrees, bit for bit, as computeTimeArguments called with the
// numbers directly.
TEST(TimeArguments, FromTheSettingsText)
{
    Settings s;
    s.time = {"2000", "1", "1", "21", "0"};
    // Default site: Saga, E 130°18', +9.
    const TimeArguments fromSettings = timeArgumentsOf(s);
    const TimeArguments direct = computeTimeArguments({2000, 1, 1, 21, 0, 0}, 9, 130.3);
    EXPECT_EQ(fromSettings.t, direct.t);
    EXPECT_EQ(fromSettings.localSiderealDegrees, direct.localSiderealDegrees);

    s.location.east = false;
    // With east false the same 130.3 reads as west, 360 − 130.3 = 229.7, and 07:00 at −5 is 12:00
    // UT, so T is again 0.
    s.location.timeZone = "-5";
    s.time = {"2000", "1", "1", "7", "0"};
    const TimeArguments west = timeArgumentsOf(s);
    EXPECT_NEAR(west.t, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(west.longitudeDegrees, 360 - 130.3);

    // New Delhi's "+5.5" as the site list writes it: 17:30 is 12:00 UT.
    s.location.east = true;
    s.location.timeZone = "+5.5";
    s.time = {"2000", "1", "1", "17", "30"};
    EXPECT_NEAR(timeArgumentsOf(s).t, 0.0, 1e-15);
    const double gmstNoon = eraGmst82(2451545.0, 0.0) * 12 / ERFA_DPI;
    EXPECT_NEAR(timeArgumentsOf(s).greenwichSiderealHours, gmstNoon, 1e-7);

    // Text that does not parse reads as 0.
    s.location.timeZone = "JST";
    s.time = {"2000", "1", "1", "12", "x"};
    // With zone 0 and minute 0, local 12:00 is 12:00 UT on 2000-01-01, JD 2451545.0, so T is 0.
    EXPECT_NEAR(timeArgumentsOf(s).t, 0.0, 1e-15);
}

// stepSimulatedTime writes the stepped time back into the texts, without leading zeros; ten
// minutes from 23:55 on 31 December crosses the year, and ten back restores the original texts.
TEST(TimeArguments, SteppingTheSettings)
{
    Settings s;
    s.time = {"2026", "12", "31", "23", "55"};
    stepSimulatedTime(s, 10);
    EXPECT_EQ(s.time, (SimulatedTime{"2027", "1", "1", "0", "5"}));
    stepSimulatedTime(s, -10);
    EXPECT_EQ(s.time, (SimulatedTime{"2026", "12", "31", "23", "55"}));
}

}  // namespace
