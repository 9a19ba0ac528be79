#include "common/CommandLine.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace nocturva {

const char *const kUsage =
    "usage: star [--workdir DIR] [--render FILE | --print FILE [--page A4|A3|B4|Letter] [--landscape]]\n"
    "            [--size WxH] [--time \"YYYY/MM/DD HH:MM\"]\n"
    "       star --version | --help\n"
    "  --workdir DIR   use DIR as the working directory (default: the per-user data directory,\n"
    "                  filled with the shipped data files on first use)\n"
    "  --render FILE   draw the sky once into FILE (.png or .bmp) instead of opening the window;\n"
    "                  a --workdir directory must exist and is only read\n"
    "  --print FILE    print the black-on-white chart of the print command into FILE (.pdf)\n"
    "                  instead of opening the window\n"
    "  --page NAME     paper of the chart: A4 (default), A3, B4 (JIS, 257x364 mm) or Letter\n"
    "  --landscape     the chart's paper turned sideways\n"
    "  --size WxH      size of the rendered picture, or of the window the chart is laid out for\n"
    "                  (default 1024x768)\n"
    "  --time T        simulated civil time at the site of the picture, \"YYYY/MM/DD HH:MM\" or\n"
    "                  \"YYYY/MM/DD\" (default: now there)\n"
    "  --version       print the versions of the program and of its ephemeris library\n"
    "  --help, -h      print this text\n";

namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 16384;

// One side: decimal digits only, within the limits. from_chars reports a
// number beyond the int range instead of wrapping it (4294967396 is not 100).
std::optional<int> parseSide(std::string_view text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || ec != std::errc() || end != text.data() + text.size()
        || value < kMinSide || value > kMaxSide)
        return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> parseSize(std::string_view text)
{
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> w = parseSide(text.substr(0, x));
    const std::optional<int> h = parseSide(text.substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string> &args)
{
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        auto value = [&](std::optional<std::string> &into) {
            if (i + 1 >= args.size()) {
                cl.error = arg + " needs a value";
                return;
            }
            into = args[++i];
        };
        if (arg == "--workdir") {
            value(cl.workDir);
        } else if (arg == "--render") {
            value(cl.renderFile);
        } else if (arg == "--print") {
            value(cl.printFile);
        } else if (arg == "--page") {
            value(cl.page);
        } else if (arg == "--landscape") {
            cl.landscape = true;
        } else if (arg == "--time") {
            value(cl.time);
        } else if (arg == "--size") {
            std::optional<std::string> size;
            value(size);
            if (size) {
                const std::optional<std::pair<int, int>> wh = parseSize(*size);
                if (!wh)
                    cl.error = "--size wants WIDTHxHEIGHT between 16 and 16384, not " + *size;
                else {
                    cl.width = wh->first;
                    cl.height = wh->second;
                }
            }
        } else if (arg == "--version") {
            cl.version = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else {
            cl.error = "unknown argument " + arg;
        }
        if (!cl.error.empty())
            break;
    }
    if (cl.error.empty() && cl.renderFile && cl.printFile)
        cl.error = "--render and --print cannot be used together";
    if (cl.error.empty() && !cl.printFile && (cl.page || cl.landscape))
        cl.error = "--page and --landscape go with --print";
    return cl;
}

}  // namespace nocturva
