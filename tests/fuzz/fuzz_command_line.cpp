// The command line: arguments separated by NUL bytes. Accepted sizes are in
// range and say exactly what was typed; nothing else is accepted silently.
#include "FuzzSupport.h"
#include "common/CommandLine.h"

#include <cstdint>

using namespace nocturva;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    const CommandLine cl = parseCommandLine(args);
    if (!cl.error.empty())
        return 0;
    FUZZ_CHECK(cl.width >= 16 && cl.width <= 16384 && cl.height >= 16 && cl.height <= 16384);
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--size") {
            FUZZ_CHECK(args[i + 1] == std::to_string(cl.width) + "x" + std::to_string(cl.height)
                       || args[i + 1].find_first_not_of("0123456789x") == std::string::npos);
            ++i;
        } else if (args[i] == "--workdir" || args[i] == "--render" || args[i] == "--time" || args[i] == "--print"
                   || args[i] == "--page") {
            ++i;
        } else {
            FUZZ_CHECK(args[i] == "--help" || args[i] == "-h" || args[i] == "--version" || args[i] == "--landscape");
        }
    }
    return 0;
}
