// Calendar conversions and sidereal time.
//
// Every constant and every order of operations here is part of the results:
// the program's stored dates, its sidereal angle and everything drawn from it
// must agree to the last digit, so the reciprocal constants are written out
// instead of divisions and nothing is reassociated.
#include "ephra.h"

#include <cmath>

namespace {

// The last Julian-calendar day number before the Gregorian reform as the
// forward conversion tests it (1582-10-04 gives 2299159.5).
constexpr double kGregorianSwitchJd = 2299150.0;
// The first Gregorian day number for the reverse conversion (1582-10-15).
constexpr double kGregorianSwitchDay = 2299161.0;

constexpr double kJ2000 = 2451545.0;
constexpr double kPerJulianCentury = 0.000027378507871321012;  // 1 / 36525

}  // namespace

extern "C" {

double DLL_YMD2JD(int yearIn, int monthIn, int day)
{
    // Held as doubles: every int is exact there, so the results are those of
    // integer arithmetic, and no argument, however large, can overflow.
    double year = yearIn;
    double month = monthIn;
    if (month < 3) {
        year = year - 1;
        month = month + 12;
    }
    // The days of the whole years before. The floor already rounds negative
    // years the right way; the old "- 0.75" correction for them was meant for
    // truncation toward zero and put most dates of years 0 and earlier a day
    // early (0-03-01 came out as 0-02-29).
    const double a = std::floor(365.25 * year);
    double jd = a + std::floor(30.6001 * (month + 1)) + day + 1720994.5;
    if (jd > kGregorianSwitchJd)
        jd = jd + 2 - std::floor(0.01 * year) + std::floor(0.0025 * year);
    return jd;
}

void DLL_JD2YMD(double jd, int *year, int *month, double *day)
{
    const double j = jd + 0.5;
    const double z = std::floor(j);
    const double f = j - z;
    double a = z;
    if (z >= kGregorianSwitchDay) {
        const double alpha = std::floor((z - 1867216.25) * 0.000027379070069885075);
        a = z + 1 + alpha - std::floor(alpha * 0.25);
    }
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) * 0.0027378507871321013);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) * 0.03267963176590926);
    const double dayOfMonth = b - d - std::floor(30.6001 * e) + f;
    const double m = (e < 13.5) ? e - 1 : e - 13;
    const double y = (m > 2.5) ? c - 4716 : c - 4715;
    *year = static_cast<int>(y);
    *month = static_cast<int>(m);
    *day = dayOfMonth;
}

double DLL_JD2GST(double jd0, int hour, int minute, int second, double *t)
{
    const double centuries = (jd0 - kJ2000) * kPerJulianCentury;
    *t = centuries;
    const double theta0 = 6.6973745583333 + 2400.0513369072 * centuries
        + 0.0000258622222 * centuries * centuries
        - 0.0000000017222 * std::pow(centuries, 3);
    const double theta = theta0
        + 1.0027379092558 * (hour + minute * 0.016666666666666666 + second * 0.0002777777777777778);
    const double days = theta * 0.041666666666666664;
    double gst = (days - std::floor(days)) * 24;
    if (gst < 0)
        gst += 24;
    return gst;
}

double DLL_GST2LST(double gst, double longitude)
{
    const double x = gst + longitude * 0.06666666666666667;
    const double days = x / 24;
    double lst = (days - std::floor(days)) * 24;
    if (lst < 0)
        lst += 24;
    return lst;
}

double DLL_Version(void)
{
    return EPHRA_VERSION;
}

}  // extern "C"
