// Dates and times that do not exist are refused before the calendar sees
// them, with the field to correct.
#include "catalogue/Settings.h"
#include "ephra.h"
#include "sky/CivilDate.h"
#include "sky/TimeArguments.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace nocturva;

namespace {

TEST(CivilDate, RefusesDatesAndTimesThatDoNotExist)
{
    struct Case {
        SimulatedTime time;
        TimeField field;
        const char *message;  // a piece of it
    } cases[] = {
        {{"2026", "2", "28", "23", "59"}, TimeField::None, ""},
        {{" 2024 ", "+2", "29", "0", "0"}, TimeField::None, ""},       // leap year, blanks and sign
        {{"2000", "2", "29", "12", "0"}, TimeField::None, ""},          // divisible by 400
        {{"1500", "2", "29", "12", "0"}, TimeField::None, ""},          // Julian calendar: every fourth year
        {{"1582", "10", "4", "0", "0"}, TimeField::None, ""},
        {{"1582", "10", "15", "0", "0"}, TimeField::None, ""},
        {{"-500", "3", "1", "0", "0"}, TimeField::None, ""},
        {{"2026", "2", "30", "0", "0"}, TimeField::Day, "2026年2月に30日はありません"},
        {{"1900", "2", "29", "0", "0"}, TimeField::Day, "1900年2月に29日はありません"},
        {{"2026", "4", "31", "0", "0"}, TimeField::Day, "4月に31日"},
        {{"2026", "13", "31", "0", "0"}, TimeField::Month, "月は 1 から 12"},
        {{"2026", "0", "1", "0", "0"}, TimeField::Month, "月は 1 から 12"},
        {{"2026", "99", "99", "99", "999"}, TimeField::Month, "月は"},
        {{"2026", "1", "0", "0", "0"}, TimeField::Day, "日は 1 から 31"},
        {{"2026", "1", "1", "24", "0"}, TimeField::Hour, "時は 0 から 23"},
        {{"2026", "1", "1", "-1", "0"}, TimeField::Hour, "時は"},
        {{"2026", "1", "1", "0", "60"}, TimeField::Minute, "分は 0 から 59"},
        {{"1582", "10", "10", "0", "0"}, TimeField::Day, "改暦"},
        {{"9000", "1", "1", "0", "0"}, TimeField::Year, "年は -4000 から 8000"},
        // Not numbers, or numbers far too large to convert.
        {{"2026", "99999999999", "1", "0", "0"}, TimeField::Month, "月は"},
        {{"99999999999999999999", "1", "1", "0", "0"}, TimeField::Year, "年は"},
        {{"2026", "1", "1", "12", "3O"}, TimeField::Minute, "分は"},
        {{"2026", "", "1", "0", "0"}, TimeField::Month, "月は"},
        {{"2026", "1.5", "1", "0", "0"}, TimeField::Month, "月は"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time.year + "/" + c.time.month + "/" + c.time.day + " " + c.time.hour + ":" + c.time.minute);
        const TimeCheck check = checkSimulatedTime(c.time);
        EXPECT_EQ(check.field, c.field);
        EXPECT_EQ(check.ok(), c.field == TimeField::None);
        EXPECT_NE(check.message.find(c.message), std::string::npos) << check.message;
        EXPECT_EQ(check.message.empty(), c.field == TimeField::None);
    }
}

TEST(CivilDate, DaysInMonth)
{
    EXPECT_EQ(daysInMonth(2026, 2), 28);
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    EXPECT_EQ(daysInMonth(1500, 2), 29);
    EXPECT_EQ(daysInMonth(-4, 2), 29);
    EXPECT_EQ(daysInMonth(2026, 12), 31);
    EXPECT_EQ(daysInMonth(2026, 13), 0);
}

// Whatever the texts hold, the calendar's arithmetic never overflows: the
// fields reach it bounded, and the library itself works in doubles.
TEST(CivilDate, HugeFieldsNeverOverflowTheCalendar)
{
    const SimulatedTime huge{"99999999999", "99999999999", "-99999999999", "99999999999", "99999999999"};
    const CivilInstant c = civilInstantOf(huge);
    for (const int field : {c.year, c.month, c.day, c.hour, c.minute}) {
        EXPECT_LE(std::abs(field), 1000000);
    }
    EXPECT_TRUE(std::isfinite(DLL_YMD2JD(c.year, c.month, c.day)));
    EXPECT_TRUE(std::isfinite(DLL_YMD2JD(INT_MAX, INT_MAX, INT_MAX)));
    EXPECT_TRUE(std::isfinite(DLL_YMD2JD(INT_MIN, INT_MIN, INT_MIN)));
    // Valid dates keep their day numbers.
    EXPECT_EQ(DLL_YMD2JD(2000, 1, 1), 2451544.5);
    EXPECT_EQ(DLL_YMD2JD(1582, 10, 15), 2299160.5);
}

}  // namespace
