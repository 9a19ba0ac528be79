#include "sky/CivilDate.h"

#include "catalogue/Settings.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>

namespace nocturva {
namespace {

// More digits than any valid field has; longer text is refused unread.
constexpr std::size_t kMaxDigits = 6;

// A whole number with optional blanks around it and an optional sign.
std::optional<int> wholeNumber(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > kMaxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

bool isLeapYear(int year)
{
    // Years before 1 count astronomically (year 0 is 1 BC), leap every four.
    const int r4 = ((year % 4) + 4) % 4;
    if (year <= 1582)
        return r4 == 0;
    return r4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::string format(const char *pattern, auto... values)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

}  // namespace

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return kDays[static_cast<std::size_t>(month - 1)];
}

TimeCheck checkSimulatedTime(const SimulatedTime &time)
{
    struct Range {
        TimeField field;
        const std::string SimulatedTime::*text;
        const char *name;
        int low, high;
    };
    static constexpr Range kRanges[] = {
        {TimeField::Year, &SimulatedTime::year, "年", kFirstYear, kLastYear},
        {TimeField::Month, &SimulatedTime::month, "月", 1, 12},
        {TimeField::Day, &SimulatedTime::day, "日", 1, 31},
        {TimeField::Hour, &SimulatedTime::hour, "時", 0, 23},
        {TimeField::Minute, &SimulatedTime::minute, "分", 0, 59},
    };
    std::array<int, 5> values{};
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        const Range &r = kRanges[i];
        const std::optional<int> value = wholeNumber(time.*r.text);
        if (!value || *value < r.low || *value > r.high)
            return {r.field, format("%sは %d から %d までの整数で入力してください。", r.name, r.low, r.high)};
        values[i] = *value;
    }
    const int year = values[0], month = values[1], day = values[2];
    const int days = daysInMonth(year, month);
    if (day > days)
        return {TimeField::Day, format("%d年%d月に%d日はありません（1 日から %d 日まで）。", year, month, day, days)};
    if (year == 1582 && month == 10 && day >= 5 && day <= 14)
        return {TimeField::Day,
                format("1582年10月5日から14日まではグレゴリオ暦への改暦で飛ばされた日です（%d日はありません）。", day)};
    return {};
}

}  // namespace nocturva
