#include "common/DecimalText.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace nocturva {

int decimalInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double decimalReal(std::string_view text)
{
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    // strtod also accepts "inf", "nan" and hexadecimal; a settings value that
    // spells those is not a number the program can use.
    if (!std::isfinite(value))
        return 0.0;
    return value;
}

std::string intText(int value)
{
    return std::to_string(value);
}

double angleOfTexts(std::string_view degrees, std::string_view minutes)
{
    return decimalInt(degrees) + decimalInt(minutes) / 60.0;
}

}  // namespace nocturva
