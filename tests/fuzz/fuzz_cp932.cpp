// CP932 text: conversion to UTF-8 and back settles after one round, the
// UTF-8 is well formed, and a cut never splits a double-byte character.
#include "FuzzSupport.h"
#include "common/Cp932.h"

#include <cstdint>

using namespace nocturva;

namespace {

bool wellFormedUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > s.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t maxBytes = data[0];
    const std::string_view cp932 = fuzz::bytesOf(data + 1, size - 1);

    const std::string utf8 = cp932ToUtf8(cp932);
    FUZZ_CHECK(wellFormedUtf8(utf8));
    bool lossless = false;
    const std::string back = utf8ToCp932(utf8, &lossless);
    const std::string again = cp932ToUtf8(back);
    if (lossless)
        FUZZ_CHECK(again == utf8);

    // The UTF-8 side of the fuzz input, taken as typed text.
    const std::string typed = utf8ToCp932(fuzz::bytesOf(data + 1, size - 1));
    FUZZ_CHECK(wellFormedUtf8(cp932ToUtf8(typed)));

    const std::size_t cut = cp932PrefixLength(cp932, maxBytes);
    FUZZ_CHECK(cut <= maxBytes && cut <= cp932.size());
    // The cut ends on a character boundary: walking characters from the
    // start reaches it exactly.
    std::size_t i = 0;
    while (i < cut)
        i += isCp932LeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
    FUZZ_CHECK(i == cut);
    return 0;
}
