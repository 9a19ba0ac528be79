// What the build says about the program: its name, its version (the same
// number as the ephemeris library's), the legal notice and the home page.
// All of it is set once in the top CMakeLists.txt.
#pragma once

#include <string>

namespace nocturva {

// "Nocturva".
const char *productName();
// MAJOR.MINOR with two decimals, e.g. "0.30".
const char *productVersion();
const char *legalNotice();
// The project's home page; empty when the build names none.
const char *homePageAddress();

// The lines `star --version` prints: the program's version and the version
// the loaded ephemeris library reports.
std::string versionReport();

}  // namespace nocturva
