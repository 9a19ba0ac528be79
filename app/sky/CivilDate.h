// Whether a simulated date and time exists, before it reaches the calendar.
//
// The calendar's arithmetic takes any integers and turns 2026/2/30 into
// 2026/3/2 and a month of 99999999999 into an overflow; what the user types
// is checked here first, and a date that does not exist is refused with a
// message that names the field.
#pragma once

#include <string>

namespace nocturva {

struct SimulatedTime;

// Fields of a simulated time, in the order the dialog shows them.
enum class TimeField { None = -1, Year, Month, Day, Hour, Minute };

struct TimeCheck {
    TimeField field = TimeField::None;  // the first field that is wrong
    std::string message;                // UTF-8, for the user; empty when valid

    bool ok() const { return field == TimeField::None; }
};

// Years the program accepts, wide enough for any historical sky and well
// inside the calendar's range.
inline constexpr int kFirstYear = -4000;
inline constexpr int kLastYear = 8000;

// Days in a month of the calendar in use: Julian up to 1582, Gregorian after.
int daysInMonth(int year, int month);

// Checks that every field is a whole number (blanks around it allowed, at
// most a few digits, so no huge value is ever converted) and that the date
// and time exist: year kFirstYear..kLastYear, month 1..12, day within the
// month, never 1582/10/5..14 (skipped by the Gregorian reform), hour 0..23,
// minute 0..59.
TimeCheck checkSimulatedTime(const SimulatedTime &time);

}  // namespace nocturva
