// Macro files: lines are read in pieces of at most kMacroLineBytes, all of
// the file's bytes come through (CRLF read as LF), and every line parses.
#include "FuzzSupport.h"
#include "common/MacroScript.h"

#include <cstdint>
#include <sstream>

using namespace nocturva;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes(fuzz::bytesOf(data, size));
    std::istringstream in(bytes);
    std::string line, joined;
    while (readMacroLine(in, line)) {
        FUZZ_CHECK(!line.empty() && line.size() <= kMacroLineBytes);
        joined += line;
        const MacroStatement statement = parseMacroLine(line);
        if (statement.kind == MacroStatement::Command) {
            const std::string_view word = kMacroCommandWords[static_cast<std::size_t>(statement.command)];
            FUZZ_CHECK(statement.token.starts_with(word));
        }
        FUZZ_CHECK(statement.token.size() <= line.size());
    }
    std::string expected;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            expected += bytes[i];
    }
    FUZZ_CHECK(joined == expected);
    return 0;
}
