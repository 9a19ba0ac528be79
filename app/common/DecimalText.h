// Numbers shared between windows are kept as the decimal text the settings
// file stores; these read them the way the rest of the program expects:
// leading white space is skipped, the longest leading number is taken, and
// text that does not start with one reads as 0.
#pragma once

#include <string>
#include <string_view>

namespace nocturva {

// Leading signed decimal integer ("+9" → 9, "12abc" → 12, "x" → 0).
// Values beyond the int range saturate.
int decimalInt(std::string_view text);

// Leading decimal real number ("4.0" → 4.0, "1e2" → 100, "x" → 0).
double decimalReal(std::string_view text);

// An angle held as whole degrees and whole minutes, each as decimal text:
// degrees + minutes / 60 ("33", "15" → 33.25; text that does not parse is 0).
double angleOfTexts(std::string_view degrees, std::string_view minutes);

// Plain "%d".
std::string intText(int value);

}  // namespace nocturva
