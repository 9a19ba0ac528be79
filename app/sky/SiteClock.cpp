/*
 * Turns a UTC clock reading into the civil date and time at the site. The zone is read from
 * decimal text and held to ±24 hours, rounded to whole seconds and added to the clock. The result
 * is split into days and second of day, rounding down, and the days become a proleptic Gregorian
 * date. siteTimeAt passes that instant to setSimulatedTime, and siteTimeNow does the same with
 * std::time.
 */
#include "sky/SiteClock.h"

#include "catalogue/Settings.h"
#include "common/DecimalText.h"

#include <algorithm>
#include <cmath>

namespace nocturva {
namespace {

constexpr long long kSecondsPerDay = 86400;

// The proleptic Gregorian date of a day counted from 1970-01-01 (H. Hinnant's
// civil_from_days), valid far beyond the years the sky needs.
void civilFromDays(long long days, int &year, int &month, int &day)
{
    days += 719468;
    // Shifting negative day counts before dividing makes this a floor division, so days before the
    // era's start fall into the previous era.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    // Months are counted from March here, so January and February belong to the following year, as
    // the year line corrects.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

CivilInstant civilTimeInZone(std::time_t clockUtc, double zoneHours)
{
    // A zone of +5.5 gives 19800 seconds; rounding keeps fractional zones at whole seconds.
    const long long offset = std::llround(zoneHours * 3600);
    const long long seconds = static_cast<long long>(clockUtc) + offset;
    long long days = seconds / kSecondsPerDay;
    long long secondOfDay = seconds % kSecondsPerDay;
    // Division truncates toward zero. One second before the epoch first gives day 0 and second -1,
    // and this correction makes it day -1 at 86399, which is 1969-12-31 23:59:59.
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    CivilInstant instant;
    civilFromDays(days, instant.year, instant.month, instant.day);
    instant.hour = static_cast<int>(secondOfDay / 3600);
    instant.minute = static_cast<int>(secondOfDay / 60 % 60);
    instant.second = static_cast<int>(secondOfDay % 60);
    return instant;
}

double siteZoneHours(std::string_view timeZoneText)
{
    return std::clamp(decimalReal(timeZoneText), -24.0, 24.0);
}

int siteZoneWholeHours(std::string_view timeZoneText)
{
    // Held to the same ±24 range as siteZoneHours, but read as an integer through decimalInt.
    return std::clamp(decimalInt(timeZoneText), -24, 24);
}

SimulatedTime siteTimeAt(std::time_t clockUtc, const LocationSettings &site)
{
    SimulatedTime time;
    setSimulatedTime(time, civilTimeInZone(clockUtc, siteZoneHours(site.timeZone)));
    return time;
}

SimulatedTime siteTimeNow(const LocationSettings &site)
{
    return siteTimeAt(std::time(nullptr), site);
}

}  // namespace nocturva
