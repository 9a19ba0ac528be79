// "Now" at the observing site: the clock in UTC moved by the site's zone,
// independent of the zone the computer runs in.
#include "catalogue/Settings.h"
#include "sky/SiteClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <string>

using namespace nocturva;

namespace {

// Builds a time_t from a UTC calendar date with timegm, so the expected clocks do not depend on
// the computer's zone. tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
std::time_t utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return timegm(&tm);
}

// Sets the computer's zone for one scope.
class ComputerZone {
public:
    // Keeps any existing TZ so the destructor can put it back, then overrides it. tzset makes the
    // C library reread TZ immediately rather than at some later call.
    explicit ComputerZone(const char *zone)
    {
        if (const char *old = std::getenv("TZ"))
            saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Puts back the saved TZ, or removes TZ if there was none, and calls tzset again so later
    // tests see the computer's own zone.
    ~ComputerZone()
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was unset at construction, which is kept apart from a TZ that was set.
    std::optional<std::string> saved_;
};

}  // namespace

TEST(SiteClock, CivilTimeIsTheClockInUtcPlusTheZone)
{
    struct Case {
        const char *what;
        std::time_t clock;
        double zone;
        CivilInstant expected;
    };
    // Worked cases: Saga 21:43:07 UTC plus 9 hours is 30:43:07, which rolls over to 06:43:07 on
    // the 13th. Honolulu's -10 takes 05:00 on 1 January back to 19:00 on 31 December 2025. New
    // Delhi's 5.5 adds 5 h 30 min, so 18:45 becomes 00:15 the next day.
    const Case cases[] = {
        {"the epoch", 0, 0, {1970, 1, 1, 0, 0, 0}},
        {"Saga: 21:43 UTC is 06:43 the next morning", utc(2026, 12, 12, 21, 43, 7), 9, {2026, 12, 13, 6, 43, 7}},
        {"Honolulu: back across the date", utc(2026, 1, 1, 5, 0), -10, {2025, 12, 31, 19, 0, 0}},
        {"New Delhi: half-hour zone", utc(2026, 3, 1, 18, 45), 5.5, {2026, 3, 2, 0, 15, 0}},
        {"into a leap day", utc(2024, 2, 28, 20, 0), 9, {2024, 2, 29, 5, 0, 0}},
        {"out of the year", utc(2026, 12, 31, 23, 30), 1, {2027, 1, 1, 0, 30, 0}},
        {"before the epoch", utc(1969, 12, 31, 23, 0), -3, {1969, 12, 31, 20, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CivilInstant got = civilTimeInZone(c.clock, c.zone);
        EXPECT_EQ(got.year, c.expected.year);
        EXPECT_EQ(got.month, c.expected.month);
        EXPECT_EQ(got.day, c.expected.day);
        EXPECT_EQ(got.hour, c.expected.hour);
        EXPECT_EQ(got.minute, c.expected.minute);
        EXPECT_EQ(got.second, c.expected.second);
    }
}

TEST(SiteClock, AgreesWithTheCalendarOfTheCLibraryOverCenturies)
{
    // A fixed seed gives the same 2000 cases on every run, so a failure can be reproduced.
    std::mt19937_64 rng(12);
    // These clocks run from about 126 years before 1970 to about 253 years after it, so both
    // negative clocks and far-future dates are covered.
    std::uniform_int_distribution<long long> seconds(-4'000'000'000LL, 8'000'000'000LL);
    for (int i = 0; i < 2000; ++i) {
        const std::time_t clock = static_cast<std::time_t>(seconds(rng));
        // rng() % 53 gives 0..52; halving and subtracting 13 yields zones from -13 to +13 in
        // half-hour steps. For example, 27 gives 0.5.
        const double zone = static_cast<int>(rng() % 53) * 0.5 - 13;
        // The reference adds the zone in seconds and reads the result as UTC with gmtime_r, which
        // ignores TZ.
        const std::time_t shifted = clock + static_cast<std::time_t>(zone * 3600);
        std::tm tm{};
        gmtime_r(&shifted, &tm);
        const CivilInstant got = civilTimeInZone(clock, zone);
        // ASSERT stops at the first mismatch, and the clock and zone are printed so the case can
        // be rerun.
        ASSERT_EQ(got.year, tm.tm_year + 1900) << clock << " " << zone;
        ASSERT_EQ(got.month, tm.tm_mon + 1);
        ASSERT_EQ(got.day, tm.tm_mday);
        ASSERT_EQ(got.hour, tm.tm_hour);
        ASSERT_EQ(got.minute, tm.tm_min);
        ASSERT_EQ(got.second, tm.tm_sec);
    }
}

TEST(SiteClock, ZoneTextReadsAsDecimalHours)
{
    // Text is read as decimal hours. The checks show that unparsable text gives 0 and magnitudes
    // beyond a day are clamped to ±24.
    EXPECT_DOUBLE_EQ(siteZoneHours("+9.0"), 9);
    EXPECT_DOUBLE_EQ(siteZoneHours("+9"), 9);
    EXPECT_DOUBLE_EQ(siteZoneHours("-3.5"), -3.5);
    EXPECT_DOUBLE_EQ(siteZoneHours("+5.5"), 5.5);
    EXPECT_DOUBLE_EQ(siteZoneHours("abc"), 0);
    EXPECT_DOUBLE_EQ(siteZoneHours("1e9"), 24);
    EXPECT_DOUBLE_EQ(siteZoneHours("-1e9"), -24);
}

TEST(SiteClock, TheSameCivilTimeAtTheSiteWhateverZoneTheComputerRuns)
{
    LocationSettings saga;  // +9
    const std::time_t clock = utc(2026, 12, 12, 21, 43);
    SimulatedTime seen[3];
    int i = 0;
    // The same UTC clock is read under three computer zones. Each ComputerZone restores TZ at the
    // end of its loop iteration.
    for (const char *zone : {"UTC", "Asia/Tokyo", "America/New_York"}) {
        ComputerZone computer(zone);
        seen[i++] = siteTimeAt(clock, saga);
    }
    // 21:43 UTC plus 9 hours is 06:43 on the 13th. The fields are unpadded text.
    const SimulatedTime expected{"2026", "12", "13", "6", "43"};
    for (const SimulatedTime &s : seen)
        EXPECT_EQ(s, expected);

    // And now: the clock read twice brackets the site's time.
    ComputerZone computer("America/New_York");
    // The site's time is read between two clock readings. A minute may turn over in between, so
    // matching either reading passes.
    const std::time_t before = std::time(nullptr);
    const SimulatedTime now = siteTimeNow(saga);
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(now == siteTimeAt(before, saga) || now == siteTimeAt(after, saga));
}
