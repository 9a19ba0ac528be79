// The program's command line: star [--workdir DIR] [--render FILE |
// --print FILE [--page NAME] [--landscape]] [--size WxH]
// [--time "YYYY/MM/DD HH:MM"] [--version] [--help].
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nocturva {

struct CommandLine {
    std::optional<std::string> workDir;
    std::optional<std::string> renderFile;
    std::optional<std::string> printFile;  // a PDF chart
    std::optional<std::string> page;       // its paper (default A4)
    bool landscape = false;
    int width = 1024;
    int height = 768;
    std::optional<std::string> time;
    bool help = false;
    bool version = false;  // print the program's and the library's versions
    std::string error;  // empty when the arguments are understood
};

CommandLine parseCommandLine(const std::vector<std::string> &args);

extern const char *const kUsage;

}  // namespace nocturva
