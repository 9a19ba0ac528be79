// Calendar conversions and sidereal time against hand-worked values and ERFA.
#include "ephra.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct DateCase {
    int year, month, day;
    double julianDay;
};

// Reform boundary, year 0 and negative years, leap days, J2000.
const DateCase kDates[] = {
    {2000, 1, 1, 2451544.5},
    {1582, 10, 15, 2299160.5},
    {-1, 3, 1, 1720751.5},
    {0, 3, 1, 1721117.5},       // year 0 is a Julian leap year
    {0, 2, 29, 1721116.5},
    {-2, 3, 1, 1720386.5},
    {-4, 2, 29, 1719655.5},
    {1900, 2, 28, 2415078.5},
    {1900, 3, 1, 2415079.5},    // 1900 is no leap year
    {2000, 2, 29, 2451603.5},   // 2000 is one
    {2100, 3, 1, 2488128.5},
    {-4712, 1, 1, -0.5},        // 0 h before the start of the Julian day count
};

TEST(Calendar, DatesToJulianDaysAndBack)
{
    for (const DateCase &c : kDates) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(DLL_YMD2JD(c.year, c.month, c.day), c.julianDay);
        int year = 0, month = 0;
        double day = 0;
        DLL_JD2YMD(c.julianDay, &year, &month, &day);
        EXPECT_EQ(year, c.year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
    }
}

TEST(Calendar, ReformBoundary)
{
    // Below day number 2299161 the reverse conversion stays in the Julian
    // calendar: the day before the first Gregorian day is 4 October 1582.
    int year = 0, month = 0;
    double day = 0;
    DLL_JD2YMD(2299159.5, &year, &month, &day);
    EXPECT_EQ(year, 1582);
    EXPECT_EQ(month, 10);
    EXPECT_EQ(day, 4.0);
}

TEST(Calendar, EveryDayOfFiveThousandYearsRoundTrips)
{
    // Consecutive day numbers give consecutive dates, across leap years of
    // both calendars and the years before year 1.
    int year = 0, month = 0;
    double day = 0;
    const double first = DLL_YMD2JD(-1000, 1, 1);
    const double last = DLL_YMD2JD(4000, 12, 31);
    ASSERT_GT(last - first, 5000 * 365.0);
    double previous = first - 1;
    for (double jd = first; jd <= last; jd += 1.0) {
        DLL_JD2YMD(jd, &year, &month, &day);
        const double back = DLL_YMD2JD(year, month, static_cast<int>(day));
        // The forward conversion takes the last ten Julian-calendar days
        // (25 September to 4 October 1582) as Gregorian dates.
        if (jd >= 2299160.5 || jd < 2299150.5) {
            ASSERT_EQ(back, jd) << year << "-" << month << "-" << day;
        }
        ASSERT_EQ(jd, previous + 1);
        previous = jd;
    }
}

TEST(Calendar, DayCarriesTheFractionOfTheDay)
{
    int year = 0, month = 0;
    double day = 0;
    DLL_JD2YMD(2451545.0, &year, &month, &day);
    EXPECT_EQ(year, 2000);
    EXPECT_EQ(month, 1);
    EXPECT_DOUBLE_EQ(day, 1.5);
}

TEST(Calendar, AgreesWithErfaForEveryDayFrom1800To2200)
{
    int checked = 0;
    for (double jd = DLL_YMD2JD(1800, 1, 1); jd <= DLL_YMD2JD(2200, 12, 31); jd += 1.0) {
        int ey = 0, em = 0, ed = 0;
        double fraction = 0;
        ASSERT_EQ(eraJd2cal(jd, 0.0, &ey, &em, &ed, &fraction), 0);
        int year = 0, month = 0;
        double day = 0;
        DLL_JD2YMD(jd, &year, &month, &day);
        ASSERT_EQ(year, ey) << jd;
        ASSERT_EQ(month, em) << jd;
        ASSERT_EQ(fraction, 0.0) << jd;  // jd ends in .5: 0 h
        ASSERT_EQ(day, ed) << jd;

        double mjd0 = 0, mjd = 0;
        ASSERT_EQ(eraCal2jd(ey, em, ed, &mjd0, &mjd), 0);
        ASSERT_EQ(DLL_YMD2JD(ey, em, ed), mjd0 + mjd) << ey << "-" << em << "-" << ed;
        ++checked;
    }
    EXPECT_EQ(checked, 146462);
}

TEST(SiderealTime, KnownValues)
{
    double t = 1;
    const double gst = DLL_JD2GST(2451544.5, 0, 0, 0, &t);
    EXPECT_NEAR(t, -0.0000136892539, 1e-13);
    EXPECT_NEAR(gst, 6.6645196, 1e-7);

    // A negative hour runs back along the sidereal rate: 9 h before midnight
    // is 15 h of the day before.
    double t1 = 0, t2 = 0;
    const double a = DLL_JD2GST(2451544.5, -9, 0, 0, &t1);
    const double b = DLL_JD2GST(2451543.5, 15, 0, 0, &t2);
    EXPECT_NEAR(a, b, 1e-8);
    EXPECT_NEAR(a, 21.6398785, 1e-7);
    EXPECT_NE(t1, t2);
}

TEST(SiderealTime, LocalFromGreenwich)
{
    struct {
        double gst, longitude, lst;
    } cases[] = {
        {23.0, 30.0, 1.0},
        {1.0, 330.0, 23.0},
        {0.0, 0.0, 0.0},
        {12.0, 180.0, 0.0},
        {6.5, 130.3, 6.5 + 130.3 / 15},
        {2.0, -45.0, 23.0},  // a negative longitude still lands in [0, 24)
    };
    for (const auto &c : cases) {
        const double lst = DLL_GST2LST(c.gst, c.longitude);
        EXPECT_NEAR(lst, c.lst, 1e-12) << c.gst << " " << c.longitude;
        EXPECT_GE(lst, 0.0);
        EXPECT_LT(lst, 24.0);
    }
}

TEST(SiderealTime, AgreesWithErfaGmst82From1800To2200)
{
    double worst = 0;
    for (double jd0 = DLL_YMD2JD(1800, 1, 1); jd0 <= DLL_YMD2JD(2200, 12, 31); jd0 += 13.0) {
        for (int hour : {-9, 0, 7, 13, 23, 30}) {
            const int minute = (static_cast<int>(jd0) * 7) % 60;
            const int second = (static_cast<int>(jd0) * 11) % 60;
            double t = 0;
            const double gst = DLL_JD2GST(jd0, hour, minute, second, &t);
            ASSERT_GE(gst, 0.0);
            ASSERT_LT(gst, 24.0);
            EXPECT_DOUBLE_EQ(t, (jd0 - 2451545.0) / 36525);
            const double ut = (hour + minute / 60.0 + second / 3600.0) / 24.0;
            const double reference = eraGmst82(jd0, ut) * 12.0 / ERFA_DPI;
            double diff = std::fabs(gst - reference);
            diff = std::min(diff, 24.0 - diff);
            worst = std::max(worst, diff);
        }
    }
    EXPECT_LT(worst, 1e-6) << "largest difference " << worst << " h";
}

TEST(Library, VersionIsTheProjectsVersionNumber)
{
    // The build's one version number, read as a decimal number.
    EXPECT_EQ(DLL_Version(), NOCTURVA_EXPECTED_VERSION);
}

}  // namespace
