#include "common/CommandLine.h"

#include <cstdio>

namespace nocturva {

const char *const kUsage =
    "usage: star [--workdir DIR] [--render FILE [--size WxH] [--time \"YYYY/MM/DD HH:MM\"]]\n"
    "  --workdir DIR   use DIR as the working directory (default: the per-user data directory,\n"
    "                  filled with the shipped data files on first use)\n"
    "  --render FILE   draw the sky once into FILE (.png or .bmp) instead of opening the window;\n"
    "                  the working directory must exist and is only read\n"
    "  --size WxH      size of the rendered picture (default 1024x768)\n"
    "  --time T        simulated civil time at the site of the picture, \"YYYY/MM/DD HH:MM\" or\n"
    "                  \"YYYY/MM/DD\" (default: now there)\n";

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
        } else if (arg == "--time") {
            value(cl.time);
        } else if (arg == "--size") {
            std::optional<std::string> size;
            value(size);
            if (size) {
                int w = 0, h = 0;
                char tail = 0;
                if (std::sscanf(size->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16
                    || w > 16384 || h > 16384)
                    cl.error = "--size wants WIDTHxHEIGHT between 16 and 16384, not " + *size;
                else {
                    cl.width = w;
                    cl.height = h;
                }
            }
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else {
            cl.error = "unknown argument " + arg;
        }
        if (!cl.error.empty())
            break;
    }
    return cl;
}

}  // namespace nocturva
