// star --print: the black-on-white chart of the print command, written to a
// PDF file without a window or a printer. Writes no other file.
#pragma once

#include <optional>
#include <string>

namespace nocturva {

struct PrintChartRequest {
    std::string file;                 // .pdf
    std::string page = "A4";          // A4, A3, B4 (JIS) or Letter
    bool landscape = false;
    int width = 1024;                 // the window the chart is laid out for
    int height = 768;
    std::optional<std::string> time;  // "YYYY/MM/DD HH:MM" at the site; default the clock now at the site
};

// The page sizes --page knows; false for any other name.
bool knownChartPage(const std::string &name);

// Runs in the working directory (its catalogue and VORU.INI). Reports to
// standard output and standard error; returns the process exit code.
int printChart(const PrintChartRequest &request);

}  // namespace nocturva
