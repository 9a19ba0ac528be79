// Decimal text as the settings and records hold it: the leading number is
// read, saturated to the int range, never undefined.
#include "FuzzSupport.h"
#include "common/DecimalText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>

using namespace nocturva;

namespace {

// The leading integer, worked out digit by digit with saturation.
long long referenceInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 40);
    value = negative ? -value : value;
    return std::clamp<long long>(value, INT_MIN, INT_MAX);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text = fuzz::bytesOf(data, size);
    const int value = decimalInt(text);
    FUZZ_CHECK(value == referenceInt(text));
    FUZZ_CHECK(decimalInt(intText(value)) == value);
    const double real = decimalReal(text);
    FUZZ_CHECK(std::isfinite(real));
    return 0;
}
