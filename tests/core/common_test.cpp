// Text encoding, decimal text, the command line and the working directory.
#include "common/BuildInfo.h"
#include "common/CommandLine.h"
#include "common/Cp932.h"
#include "common/DecimalText.h"
#include "common/RegularFile.h"
#include "common/WorkDir.h"
#include "common/FileReplace.h"
#include "DiskFull.h"
#include "TempDir.h"

#include <ephra.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <map>
#include <optional>
#include <vector>
#include <sys/stat.h>

using namespace nocturva;
using nocturva::test::TempDir;

namespace {

// Each case is checked in both directions, so every pair must convert exactly to the other and
// back again.
TEST(Cp932, RoundTripsJapaneseText)
{
    // Pairs of the same text, with the UTF-8 form first and the CP932 bytes second.
    struct {
        const char *utf8;
        const char *cp932;
    } cases[] = {
        {"佐賀", "\x8d\xb2\x89\xea"},
        {"290ﾟ0", "290\xdf" "0"},  // the half-width mark is one byte
        {"ＭＳ Ｐゴシック", "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"},
        {"α", "\x83\xbf"},
        {"abc", "abc"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(utf8ToCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
    }
}

// Input that cannot be converted yields replacement characters instead of an error, and the
// optional flag reports that something was lost.
TEST(Cp932, BadInputNeverFails)
{
    bool lossless = true;
    // The flag starts true here, so the check below proves the conversion cleared it when the
    // character had no CP932 form.
    EXPECT_EQ(utf8ToCp932("a😀b", &lossless), "a?b");
    EXPECT_FALSE(lossless);
    // Each byte that is not valid UTF-8 becomes its own '?', so two bad bytes give two question
    // marks.
    EXPECT_EQ(utf8ToCp932("\xff\xfe", &lossless), "??");
    // A lead byte at the end and an undefined byte decode to U+FFFD.
    EXPECT_EQ(cp932ToUtf8("a\x82"), "a\uFFFD");
    // The byte after an undefined one is still decoded normally, so one bad byte spoils only
    // itself.
    EXPECT_EQ(cp932ToUtf8("\xa0z"), "\uFFFDz");
}

// What iconv itself makes of one character, or nullopt when it fails.
std::optional<std::string> iconvOf(const char *to, const char *from, std::string_view in)
{
    // iconv_open reports failure as (iconv_t)-1, for example when the platform's iconv lacks one
    // of the encodings.
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // iconv takes a non-const char** for its input even though it does not write through it, hence
    // the cast.
    char *src = const_cast<char *>(in.data());
    std::size_t srcLeft = in.size();
    // Sixteen bytes hold any single character in either encoding, and the inputs here are one
    // character or a few bytes.
    char buffer[16];
    char *dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    // iconv advances src and dst past what it converted and returns (size_t)-1 on an invalid or
    // unconvertible sequence.
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // A call that writes no bytes also counts as a failure, so callers fall back to their
    // replacement value for it.
    if (rc == static_cast<std::size_t>(-1) || dst == buffer)
        return std::nullopt;
    // The output is everything from the buffer's start up to where iconv left dst.
    return std::string(buffer, dst);
}

// Every character, converted once and again (the second time from what the
// first kept), is what iconv makes of it; U+FFFD and '?' where iconv fails.
TEST(Cp932, EveryCharacterConvertsAsIconvDoesEveryTime)
{
    // Collects every one- and two-byte CP932 sequence whose first byte is 0x80 or above; the ASCII
    // range is not included.
    std::vector<std::string> characters;
    for (int c = 0x80; c <= 0xFF; ++c) {
        // A byte that is not a lead byte is a character on its own, whether defined or not.
        if (!isCp932LeadByte(static_cast<unsigned char>(c))) {
            characters.emplace_back(1, static_cast<char>(c));
            continue;
        }
        // Every trail byte value is paired with the lead byte, invalid ones included, so the
        // failure path is compared with iconv as well.
        for (int trail = 0; trail <= 0xFF; ++trail)
            characters.push_back({static_cast<char>(c), static_cast<char>(trail)});
    }
    std::size_t decoded = 0;
    // The second round repeats every conversion, so a result that changed with earlier calls,
    // through a cache or kept state, would show up as a mismatch.
    for (int round = 0; round < 2; ++round) {
        for (const std::string &cp932 : characters) {
            const std::optional<std::string> utf8 = iconvOf("UTF-8", "CP932", cp932);
            // ASSERT stops at the first mismatch instead of reporting thousands; the lead byte is
            // shown in hex.
            ASSERT_EQ(cp932ToUtf8(cp932), utf8.value_or("\uFFFD")) << std::hex << int(static_cast<unsigned char>(cp932[0]));
            // A sequence iconv cannot decode has no UTF-8 form to convert back.
            if (!utf8)
                continue;
            // Counted in the first round only, so the tally is not doubled by the repeat.
            decoded += round == 0;
            // Starting false proves that the conversion sets the flag to true itself when nothing
            // is lost.
            bool lossless = false;
            // The expected bytes are iconv's re-encoding, not the original sequence, which can
            // differ when two CP932 codes decode to the same character.
            ASSERT_EQ(utf8ToCp932(*utf8, &lossless), iconvOf("CP932", "UTF-8", *utf8).value_or("?")) << *utf8;
            EXPECT_EQ(lossless, iconvOf("CP932", "UTF-8", *utf8).has_value()) << *utf8;
        }
    }
    // Without this floor, an iconv with little or no CP932 table would make most comparisons pass
    // on U+FFFD alone.
    EXPECT_GT(decoded, 7000u);  // the JIS level 1 and 2 kanji, kana and symbols
    // Bytes that are not UTF-8, again and again.
    for (int round = 0; round < 2; ++round) {
        // Each malformed byte string must give what iconv gives, or '?' where iconv fails, in both
        // rounds.
        for (const char *bad : {"\xC3", "\xE3\x81", "\xF0\x9F\x98", "\xF0\x9F\x98\x80", "\x80"})
            EXPECT_EQ(utf8ToCp932(bad), iconvOf("CP932", "UTF-8", bad).value_or("?")) << round;
    }
}

// cp932PrefixLength gives the byte length of the longest prefix, no longer than the limit, that
// ends on a character boundary.
TEST(Cp932, PrefixStopsBeforeASplitCharacter)
{
    const std::string text = "ab\x8d\xb2\x89\xea";  // ab佐賀
    // A limit of 3 would cut the first two-byte character after "ab" in half, so only the two
    // ASCII bytes fit.
    EXPECT_EQ(cp932PrefixLength(text, 3), 2u);
    // A limit of 4 takes that whole two-byte character.
    EXPECT_EQ(cp932PrefixLength(text, 4), 4u);
    // A limit past the end is clamped to the text's 6 bytes.
    EXPECT_EQ(cp932PrefixLength(text, 100), 6u);
    EXPECT_EQ(cp932PrefixLength("\x8d", 5), 0u);  // a lone lead byte is no character
}

// The leading number is read after optional spaces and a sign and stops at the first other
// character; text with no number gives 0.
TEST(DecimalText, ReadsTheLeadingNumber)
{
    EXPECT_EQ(decimalInt("+9"), 9);
    EXPECT_EQ(decimalInt(" -12x"), -12);
    EXPECT_EQ(decimalInt("x12"), 0);
    // A value below the int range clamps to INT_MIN, spelled as -2147483647 - 1 because 2147483648
    // on its own is not an int literal.
    EXPECT_EQ(decimalInt("-99999999999"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(decimalReal("4.0"), 4.0);
    EXPECT_DOUBLE_EQ(decimalReal("-0.5deg"), -0.5);
    EXPECT_DOUBLE_EQ(decimalReal("abc"), 0.0);
    // Non-finite results, NaN here and infinity from an overflowing exponent below, read as 0 as
    // well.
    EXPECT_DOUBLE_EQ(decimalReal("nan"), 0.0);
    EXPECT_DOUBLE_EQ(decimalReal("1e999"), 0.0);
}

TEST(CommandLine, Arguments)
{
    // Options given fill the optional fields, and --size WxH fills width and height.
    CommandLine cl = parseCommandLine({"--workdir", "/tmp/x", "--render", "a.png", "--size", "640x480",
                                       "--time", "2026/12/12 21:00"});
    EXPECT_TRUE(cl.error.empty());
    EXPECT_EQ(*cl.workDir, "/tmp/x");
    EXPECT_EQ(*cl.renderFile, "a.png");
    EXPECT_EQ(cl.width, 640);
    EXPECT_EQ(cl.height, 480);
    EXPECT_EQ(*cl.time, "2026/12/12 21:00");
    // printFile and the other optional fields stay empty when their option is absent.
    EXPECT_FALSE(cl.printFile);
    EXPECT_FALSE(cl.landscape);

    // cl is replaced whole, so nothing from the first parse carries over, as the check on
    // renderFile shows.
    cl = parseCommandLine({"--print", "chart.pdf", "--page", "B4", "--landscape", "--size", "800x600"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_EQ(*cl.printFile, "chart.pdf");
    EXPECT_EQ(*cl.page, "B4");
    EXPECT_TRUE(cl.landscape);
    EXPECT_EQ(cl.width, 800);
    EXPECT_FALSE(cl.renderFile);

    // Missing values, malformed or zero or oversized sizes, unknown options, --render together
    // with --print, and --page or --landscape on their own are all errors; --size is stricter than
    // decimalInt and rejects a sign, spaces and a missing width.
    for (const std::vector<std::string> &bad : std::vector<std::vector<std::string>>{
             {"--render"}, {"--size", "640"}, {"--size", "0x0"}, {"--size", "640x480x2"},
             {"--size", "99999x10"}, {"--frobnicate"}, {"--print"}, {"--print", "a.pdf", "--page"},
             {"--render", "a.png", "--print", "a.pdf"}, {"--page", "A4"}, {"--landscape"},
             // Numbers beyond the int range are errors, not wrapped to 100x100.
             {"--size", "4294967396x100"}, {"--size", "100x4294967396"}, {"--size", "-4294967196x100"},
             {"--size", "99999999999999999999x100"}, {"--size", "+640x480"}, {"--size", " 640x480"},
             {"--size", "640x480 "}, {"--size", "x480"}}) {
        // The message shows the first two arguments so the failing case can be identified.
        EXPECT_FALSE(parseCommandLine(bad).error.empty()) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
    }
}

TEST(CommandLine, VersionAndHelpAreListedAndUnderstood)
{
    // --version sets its flag without setting an error.
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    EXPECT_TRUE(parseCommandLine({"--version"}).error.empty());
    EXPECT_FALSE(parseCommandLine({"--workdir", "x"}).version);
    // The short -h is understood as help too.
    EXPECT_TRUE(parseCommandLine({"-h"}).help);
    const std::string usage = kUsage;
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_NE(usage.find("--help"), std::string::npos);
}

// The program's version string and the library's numeric version must agree exactly.
TEST(BuildInfo, OneVersionForProgramAndLibrary)
{
    const std::string version = productVersion();
    // MAJOR.MINOR with two decimals, as the about box and the footer show it.
    ASSERT_EQ(version.size() - version.find('.'), 3u) << version;
    // Exact double equality holds only if the library's value is the same decimal the string
    // spells.
    EXPECT_EQ(DLL_Version(), std::stod(version));
    char library[32];
    // Formatting with %.2f gives the text form, so the string comparison below checks the same two
    // decimals.
    std::snprintf(library, sizeof library, "%.2f", DLL_Version());
    EXPECT_EQ(library, version);

    const std::string report = versionReport();
    // Each entry must appear as a name, the version and a newline, so a longer version number
    // would not match.
    EXPECT_NE(report.find(std::string("star (Nocturva) ") + version + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("EPHRA.DLL (libephra) ") + library + "\n"), std::string::npos) << report;
    EXPECT_STREQ(productName(), "Nocturva");
    EXPECT_NE(std::string(legalNotice()).find("Nocturva"), std::string::npos);
}

// prepareWorkDir creates the directory and copies the shipped files that are not there yet.
TEST(WorkDir, CopiesShippedFilesOnceAndNeverOverwrites)
{
    TempDir shipped;
    shipped.write("STARXYZ.DAT", "stars");
    shipped.write("VORU.INI", "[DISPLAY]\r\n");
    TempDir home;
    const auto work = home / "nocturva";

    WorkDirResult first = prepareWorkDir(work, shipped.path());
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.copied.size(), 2u);
    EXPECT_EQ(home.read("nocturva/STARXYZ.DAT"), "stars");

    home.write("nocturva/VORU.INI", "mine");
    shipped.write("STARXYZ.DAT", "STARS");  // of the same size: the user's copy is whole
    // The second run copies nothing: a catalogue file of the shipped size is kept even when its
    // bytes differ.
    WorkDirResult second = prepareWorkDir(work, shipped.path());
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.copied.empty());
    // VORU.INI now differs in size from the shipped file yet is kept, so the size check does not
    // reach it.
    EXPECT_EQ(home.read("nocturva/VORU.INI"), "mine");
    EXPECT_EQ(home.read("nocturva/STARXYZ.DAT"), "stars");

    // A working directory that cannot be made is reported, not crashed on.
    home.write("file", "x");
    // The path runs through a regular file, so the directory cannot be created and the result
    // carries an error.
    WorkDirResult bad = prepareWorkDir(home / "file" / "sub", shipped.path());
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.empty());
}

// regularFileProblem returns an empty string for a usable path, or a message; the cases match a
// fragment of that message.
TEST(RegularFile, OnlyRegularFilesAreOpenedOrWrittenAndNothingIsRead)
{
    TempDir dir;
    dir.write("sky.BMP", "x");
    // The named pipe is a case where only the file's type may be checked, since opening it would
    // block.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        FileUse use;
        const char *problem;  // a piece of it; empty when the path is fine
    } cases[] = {
        {dir / "sky.BMP", FileUse::Open, ""},
        {dir / "sky.BMP", FileUse::Save, ""},
        {dir / "new.BMP", FileUse::Save, ""},
        {dir / "new.BMP", FileUse::Open, "見つかりません"},
        {dir / "missing" / "new.BMP", FileUse::Save, "フォルダではありません"},
        {dir.path(), FileUse::Open, "フォルダです"},
        {dir / "pipe", FileUse::Open, "通常のファイルではありません"},   // opening it would wait for a writer
        {dir / "pipe", FileUse::Save, "通常のファイルではありません"},
        {"/dev/null", FileUse::Save, "通常のファイルではありません"},
        {"/proc/kmsg", FileUse::Open, "特殊"},   // reading it waits for kernel messages
        {"/proc/new.BMP", FileUse::Save, "特殊"},
        {"/proc", FileUse::Open, "フォルダです"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.string());
        // The case is skipped where the system has no /proc/kmsg.
        if (c.path.string().starts_with("/proc/kmsg") && !std::filesystem::exists(c.path))
            continue;
        const std::string problem = regularFileProblem(c.path, c.use);
        // An empty expected fragment demands an empty result; otherwise the fragment only has to
        // appear somewhere in the message.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// checkExistingWorkDir returns an empty string for an existing directory and a message otherwise,
// without creating anything.
TEST(WorkDir, TheRendererUsesOnlyAnExistingDirectoryAndCreatesNothing)
{
    TempDir home;
    home.write("file", "x");
    EXPECT_EQ(checkExistingWorkDir(home.path()), "");
    const std::string missing = checkExistingWorkDir(home / "mistyped");
    EXPECT_NE(missing.find("作業ディレクトリがありません"), std::string::npos) << missing;
    // The message names the path that was given.
    EXPECT_NE(missing.find("mistyped"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home / "mistyped"));
    // A regular file is not accepted as the working directory.
    EXPECT_NE(checkExistingWorkDir(home / "file"), "");
}

}  // namespace

namespace {

std::uintmax_t sizeOf(const std::filesystem::path &file)
{
    std::error_code ec;
    // The error_code overload does not throw; on failure it returns static_cast<uintmax_t>(-1), so
    // a missing file fails the size comparison instead of aborting the test.
    return std::filesystem::file_size(file, ec);
}

// Every file of the working directory is whole: as large as its shipped copy
// (a file of the user's excepted), and no temporary file is left.
void expectNoPartialFiles(const std::filesystem::path &work)
{
    // Only the top level of the directory is checked.
    for (const auto &entry : std::filesystem::directory_iterator(work)) {
        const auto name = entry.path().filename();
        if (name == "filler")
            continue;
        EXPECT_NE(entry.path().extension(), ".tmp") << name;
        // A file with no shipped counterpart gets the error value from sizeOf and fails this
        // comparison.
        EXPECT_EQ(entry.file_size(), sizeOf(std::filesystem::path(NOCTURVA_TEST_DATA_DIR) / name)) << name;
    }
}

}  // namespace

// Runs an injected write failure first, then a real file system too small for the data.
TEST(WorkDir, AFirstCopyThatFailsLeavesNoPartialFileAndTheNextStartCompletesIt)
{
    const std::filesystem::path shipped = NOCTURVA_TEST_DATA_DIR;
    // The disk fills up at MILKY.DAT (through the writer's seam).
    {
        TempDir home;
        // The injector sees each file step and the temporary path; a nonzero errno it returns is
        // reported as that step's failure, and 0 lets the step go ahead.
        setFileFaultInjector([](FileStep step, const std::filesystem::path &temp) {
            return step == FileStep::Write && temp.filename() == "MILKY.DAT.tmp" ? ENOSPC : 0;
        });
        const WorkDirResult failed = prepareWorkDir(home / "nocturva", shipped);
        // Cleared straight after the call, so the retry below runs without the fault and the hook
        // does not reach other tests.
        setFileFaultInjector(nullptr);
        EXPECT_FALSE(failed.ok);
        EXPECT_NE(failed.error.find("MILKY.DAT"), std::string::npos);
        // Only a fully written temporary file gets the final name, so a failed copy leaves neither
        // name behind.
        EXPECT_FALSE(std::filesystem::exists(home / "nocturva" / "MILKY.DAT"));
        expectNoPartialFiles(home / "nocturva");
        // The next start copies only what is still missing.
        const WorkDirResult later = prepareWorkDir(home / "nocturva", shipped);
        ASSERT_TRUE(later.ok) << later.error;
        EXPECT_EQ(home.read("nocturva/MILKY.DAT").size(), sizeOf(shipped / "MILKY.DAT"));
        expectNoPartialFiles(home / "nocturva");
    }
    // A real 64 KiB disk, where one can be mounted: the shipped data do not fit.
    test::DiskFull disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no 64 KiB file system could be mounted here (needs root)";
    const WorkDirResult full = prepareWorkDir(disk.path(), shipped);
    EXPECT_FALSE(full.ok);
    expectNoPartialFiles(disk.path());
    // Once the file system has grown, the retry must complete every copy.
    ASSERT_TRUE(disk.grow());
    const WorkDirResult later = prepareWorkDir(disk.path(), shipped);
    ASSERT_TRUE(later.ok) << later.error;
    expectNoPartialFiles(disk.path());
    for (const auto &entry : std::filesystem::directory_iterator(shipped))
        EXPECT_TRUE(std::filesystem::exists(disk.path() / entry.path().filename())) << entry.path().filename();
}

// A catalogue file whose size differs from the shipped copy is replaced, while files the user may
// edit are left as they are.
TEST(WorkDir, ADamagedCatalogueFileIsCopiedAgainButTheUsersFilesNever)
{
    const std::filesystem::path shipped = NOCTURVA_TEST_DATA_DIR;
    TempDir home;
    const auto work = home / "nocturva";
    ASSERT_TRUE(prepareWorkDir(work, shipped).ok);
    // What a full disk left behind before copies went through a rename, and
    // the user's own edits of the files the program writes.
    home.write("nocturva/MILKY.DAT", std::string(28 * 1024, '\0'));
    // An empty file is damaged too, as a zero size differs from the shipped one.
    home.write("nocturva/SEIUN.DAT", "");
    // The user's files include a name given as raw non-ASCII bytes.
    const std::map<std::string, std::string> mine = {
        {"VORU.INI", "[DISPLAY]\r\nScale=3\r\n"}, {"COMET.DAT", "x"}, {"LOCATION.CSV", "mine\r\n"},
        {"\xE6\x98\x9F\xE5\xBA\xA7\xE3\x81\xAE\xE5\xA2\x83\xE7\x95\x8C\xE7\xB7\x9A.ULP", "drawn"}};
    for (const auto &[name, bytes] : mine)
        home.write("nocturva/" + name, bytes);

    const WorkDirResult again = prepareWorkDir(work, shipped);
    ASSERT_TRUE(again.ok) << again.error;
    // Each restored entry records its name and the size it had, 28 * 1024 = 28672 bytes for
    // MILKY.DAT; sorting removes any dependence on copy order.
    std::vector<std::string> restored = again.restored;
    std::sort(restored.begin(), restored.end());
    EXPECT_EQ(restored, (std::vector<std::string>{"MILKY.DAT (28672 bytes)", "SEIUN.DAT (0 bytes)"}));
    EXPECT_EQ(sizeOf(work / "MILKY.DAT"), sizeOf(shipped / "MILKY.DAT"));
    EXPECT_EQ(sizeOf(work / "SEIUN.DAT"), sizeOf(shipped / "SEIUN.DAT"));
    for (const auto &[name, bytes] : mine)
        EXPECT_EQ(home.read("nocturva/" + name), bytes) << name;
    // A third run finds nothing to restore, so the repair does not repeat.
    EXPECT_TRUE(prepareWorkDir(work, shipped).restored.empty());
}
