#include "sky/TimeArguments.h"

#include "catalogue/Settings.h"
#include "common/DecimalText.h"
#include "sky/SiteClock.h"
#include "ephra.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace nocturva {
namespace {

constexpr int kMinutesPerDay = 1440;

// Floor division and its remainder, so that a step that reaches back more
// than a day still gives a time of day in 0..1439.
int floorDiv(long long a, int b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return static_cast<int>(q);
}

// Fields read from text are held far inside the int range, so that no sum
// or difference of them in the calendar's integer arithmetic can overflow,
// whatever the text says. Valid dates lie well inside.
constexpr int kFieldLimit = 1000000;

int boundedField(const std::string &text)
{
    return std::clamp(decimalInt(text), -kFieldLimit, kFieldLimit);
}

}  // namespace

double siteLongitudeDegrees(double degrees, double minutes, bool west)
{
    double longitude = degrees + minutes / 60;
    if (west)
        longitude = 360 - longitude;
    return longitude;
}

ZoneOffset zoneOffsetOf(double zoneHours)
{
    // Beyond a day either way no zone exists; the clamp also keeps the
    // seconds well inside int.
    const long long total = std::llround(std::clamp(zoneHours, -24.0, 24.0) * 3600);
    ZoneOffset zone;
    zone.hours = static_cast<int>(total / 3600);
    zone.minutes = static_cast<int>(total % 3600 / 60);
    zone.seconds = static_cast<int>(total % 60);
    return zone;
}

TimeArguments computeTimeArguments(const CivilInstant &local, double timeZoneHours,
                                   double longitudeEastDegrees)
{
    const ZoneOffset zone = zoneOffsetOf(timeZoneHours);
    TimeArguments args;
    args.longitudeDegrees = longitudeEastDegrees;
    args.julianDay0 = DLL_YMD2JD(local.year, local.month, local.day);
    double t0 = 0;
    // The library extends the time of day linearly, so minutes and seconds
    // below zero (or above 59) after taking the zone off are fine.
    args.greenwichSiderealHours = DLL_JD2GST(args.julianDay0, local.hour - zone.hours, local.minute - zone.minutes,
                                             local.second - zone.seconds, &t0);
    args.localSiderealHours = DLL_GST2LST(args.greenwichSiderealHours, longitudeEastDegrees);
    args.t = t0 + (local.hour + local.minute / 60.0 + local.second / 3600.0 - zone.inHours()) / 24 / 36525;
    args.localSiderealDegrees = args.localSiderealHours * 15;
    return args;
}

CivilInstant stepCivilInstant(const CivilInstant &local, int minutes)
{
    // The day number is taken one day back and the time of day one day
    // forward, so that the carry is a plain quotient.
    double jd0 = DLL_YMD2JD(local.year, local.month, local.day) - 1;
    const long long total =
        static_cast<long long>(local.minute) + 60LL * local.hour + kMinutesPerDay + minutes;
    const int days = floorDiv(total, kMinutesPerDay);
    const int timeOfDay = static_cast<int>(total - static_cast<long long>(days) * kMinutesPerDay);
    jd0 += days;

    CivilInstant next = local;
    double day = 0;
    DLL_JD2YMD(jd0, &next.year, &next.month, &day);
    next.day = static_cast<int>(std::lround(day));
    next.hour = timeOfDay / 60;
    next.minute = timeOfDay % 60;
    return next;
}

CivilInstant civilInstantOf(const SimulatedTime &time)
{
    return CivilInstant{boundedField(time.year), boundedField(time.month), boundedField(time.day),
                        boundedField(time.hour), boundedField(time.minute), 0};
}

TimeArguments timeArgumentsOf(const Settings &settings)
{
    const LocationSettings &site = settings.location;
    const double longitude = siteLongitudeDegrees(decimalInt(site.longitudeDegrees),
                                                  decimalInt(site.longitudeMinutes), !site.east);
    return computeTimeArguments(civilInstantOf(settings.time), siteZoneHours(site.timeZone), longitude);
}

void setSimulatedTime(SimulatedTime &time, const CivilInstant &instant)
{
    time.year = intText(instant.year);
    time.month = intText(instant.month);
    time.day = intText(instant.day);
    time.hour = intText(instant.hour);
    time.minute = intText(instant.minute);
}

void stepSimulatedTime(Settings &settings, int minutes)
{
    setSimulatedTime(settings.time, stepCivilInstant(civilInstantOf(settings.time), minutes));
}

}  // namespace nocturva
