// VORU.INI through the settings reader and writer: what is read from any
// file, once written, reads back equal, and a write never adds a section of
// a name the file already has.
#include "FuzzSupport.h"
#include "catalogue/IniDocument.h"
#include "catalogue/Profile.h"
#include "catalogue/Settings.h"
#include "common/Cp932.h"
#include "common/MessageSink.h"

#include <algorithm>
#include <cstdint>
#include <optional>

using namespace nocturva;

namespace {

class QuietSink : public MessageSink {
public:
    void show(const std::string &, const std::string &, MessageIcon) override {}
};

const SimulatedTime kNow{"2024", "1", "15", "21", "30"};

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Lines that open a section of an ASCII name, counted independently of the
// reader: a line ends at LF, CRLF or a bare CR; "[name" up to "]" or the end.
int sectionCount(std::string_view bytes, std::string_view name)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    int count = 0;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        std::string_view line = trimmed(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (line.empty() || line.front() != '[')
            continue;
        line.remove_prefix(1);
        line = trimmed(line.substr(0, line.find(']')));
        if (line.size() == name.size()
            && std::equal(line.begin(), line.end(), name.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(b); }))
            ++count;
    }
    return count;
}

std::string readBytes(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr const char *kSections[] = {"DISPLAY", "LOCATION", "SETTING", "AUTO", "PRINT", "DIALOG", "WINDOW", "ToolBar"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static fuzz::ScratchDir dir;
    const std::string bytes(fuzz::bytesOf(data, size));

    // The document alone: untouched it gives its bytes back, and a value it
    // was given reads back.
    FUZZ_CHECK(IniDocument(bytes).bytes() == bytes);
    for (const char *section : kSections) {
        IniDocument changed(bytes);
        changed.setValue(section, "Scale", "5");
        FUZZ_CHECK(IniDocument(changed.bytes()).value(section, "Scale") == std::optional<std::string>("5"));
    }

    const auto file = dir.path() / "VORU.INI";
    dir.write("VORU.INI", bytes);
    Profile profile(file);
    Settings first;
    loadSettings(first, profile, kNow);
    const WindowSettings window = readWindowPlacement(profile, defaultWindowPlacement(1600, 1000));
    const std::vector<int> toolBar = readToolBar(profile);
    const WindowPosition info = readWindowPosition(profile, "INFO", {10, 20});

    FUZZ_CHECK(saveSettings(first, profile));
    FUZZ_CHECK(saveDialogState(first.dialog, profile));
    FUZZ_CHECK(writeWindowPlacement(profile, window));
    FUZZ_CHECK(writeWindowPosition(profile, "INFO", info));
    QuietSink quiet;
    const bool toolBarWritten = writeToolBar(profile, toolBar, quiet);

    Settings second;
    loadSettings(second, profile, kNow);
    // Bytes that are not CP932 are read as U+FFFD and written as '?': such
    // a text changes once and then stays. Everything else reads back equal.
    bool lossless = false;
    utf8ToCp932(cp932ToUtf8(bytes), &lossless);
    if (lossless)
        FUZZ_CHECK(second == first);
    const std::string afterFirstSave = readBytes(file);
    FUZZ_CHECK(saveSettings(second, profile));
    FUZZ_CHECK(readBytes(file) == afterFirstSave);
    Settings third;
    loadSettings(third, profile, kNow);
    FUZZ_CHECK(third == second);
    FUZZ_CHECK(readWindowPlacement(profile, defaultWindowPlacement(1600, 1000)) == window);
    FUZZ_CHECK(readWindowPosition(profile, "INFO", {0, 0}) == info);
    if (toolBarWritten)
        FUZZ_CHECK(readToolBar(profile) == toolBar);

    const std::string written = readBytes(file);
    for (const char *section : kSections)
        FUZZ_CHECK(sectionCount(written, section) <= std::max(1, sectionCount(bytes, section)));
    return 0;
}
