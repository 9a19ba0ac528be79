// "Now" at the observing site: the computer's clock read in UTC and moved by
// the site's time zone, so that the sky starts at the civil time of the
// site whatever zone the computer itself runs in.
#pragma once

#include "sky/TimeArguments.h"

#include <ctime>
#include <string_view>

namespace nocturva {

struct LocationSettings;
struct SimulatedTime;

// The civil date and time at an instant of the clock (seconds since
// 1970-01-01 00:00 UTC) in a zone of zoneHours east of Greenwich. The zone
// may be fractional (+5.5 is five and a half hours).
CivilInstant civilTimeInZone(std::time_t clockUtc, double zoneHours);

// A site's zone in hours as its decimal text holds it ("+9.0", "-3.5");
// text that does not parse reads as 0, and a zone beyond ±24 hours, which
// no place has, is held to ±24.
double siteZoneHours(std::string_view timeZoneText);

// The simulated time (whole minutes) of a clock instant at a site, and of
// the computer's clock now.
SimulatedTime siteTimeAt(std::time_t clockUtc, const LocationSettings &site);
SimulatedTime siteTimeNow(const LocationSettings &site);

}  // namespace nocturva
