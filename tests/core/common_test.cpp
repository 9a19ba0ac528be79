// Text encoding, decimal text, the command line and the working directory.
#include "common/BuildInfo.h"
#include "common/CommandLine.h"
#include "common/Cp932.h"
#include "common/DecimalText.h"
#include "common/RegularFile.h"
#include "common/WorkDir.h"
#include "TempDir.h"

#include <ephra.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

using namespace nocturva;
using nocturva::test::TempDir;

namespace {

TEST(Cp932, RoundTripsJapaneseText)
{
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

TEST(Cp932, BadInputNeverFails)
{
    bool lossless = true;
    EXPECT_EQ(utf8ToCp932("a😀b", &lossless), "a?b");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(utf8ToCp932("\xff\xfe", &lossless), "??");
    // A lead byte at the end and an undefined byte decode to U+FFFD.
    EXPECT_EQ(cp932ToUtf8("a\x82"), "a\uFFFD");
    EXPECT_EQ(cp932ToUtf8("\xa0z"), "\uFFFDz");
}

TEST(Cp932, PrefixStopsBeforeASplitCharacter)
{
    const std::string text = "ab\x8d\xb2\x89\xea";  // ab佐賀
    EXPECT_EQ(cp932PrefixLength(text, 3), 2u);
    EXPECT_EQ(cp932PrefixLength(text, 4), 4u);
    EXPECT_EQ(cp932PrefixLength(text, 100), 6u);
    EXPECT_EQ(cp932PrefixLength("\x8d", 5), 0u);  // a lone lead byte is no character
}

TEST(DecimalText, ReadsTheLeadingNumber)
{
    EXPECT_EQ(decimalInt("+9"), 9);
    EXPECT_EQ(decimalInt(" -12x"), -12);
    EXPECT_EQ(decimalInt("x12"), 0);
    EXPECT_EQ(decimalInt("-99999999999"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(decimalReal("4.0"), 4.0);
    EXPECT_DOUBLE_EQ(decimalReal("-0.5deg"), -0.5);
    EXPECT_DOUBLE_EQ(decimalReal("abc"), 0.0);
    EXPECT_DOUBLE_EQ(decimalReal("nan"), 0.0);
    EXPECT_DOUBLE_EQ(decimalReal("1e999"), 0.0);
}

TEST(CommandLine, Arguments)
{
    CommandLine cl = parseCommandLine({"--workdir", "/tmp/x", "--render", "a.png", "--size", "640x480",
                                       "--time", "2026/12/12 21:00"});
    EXPECT_TRUE(cl.error.empty());
    EXPECT_EQ(*cl.workDir, "/tmp/x");
    EXPECT_EQ(*cl.renderFile, "a.png");
    EXPECT_EQ(cl.width, 640);
    EXPECT_EQ(cl.height, 480);
    EXPECT_EQ(*cl.time, "2026/12/12 21:00");
    EXPECT_FALSE(cl.printFile);
    EXPECT_FALSE(cl.landscape);

    cl = parseCommandLine({"--print", "chart.pdf", "--page", "B4", "--landscape", "--size", "800x600"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_EQ(*cl.printFile, "chart.pdf");
    EXPECT_EQ(*cl.page, "B4");
    EXPECT_TRUE(cl.landscape);
    EXPECT_EQ(cl.width, 800);
    EXPECT_FALSE(cl.renderFile);

    for (const std::vector<std::string> &bad : std::vector<std::vector<std::string>>{
             {"--render"}, {"--size", "640"}, {"--size", "0x0"}, {"--size", "640x480x2"},
             {"--size", "99999x10"}, {"--frobnicate"}, {"--print"}, {"--print", "a.pdf", "--page"},
             {"--render", "a.png", "--print", "a.pdf"}, {"--page", "A4"}, {"--landscape"}}) {
        EXPECT_FALSE(parseCommandLine(bad).error.empty()) << bad[0];
    }
}

TEST(CommandLine, VersionAndHelpAreListedAndUnderstood)
{
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    EXPECT_TRUE(parseCommandLine({"--version"}).error.empty());
    EXPECT_FALSE(parseCommandLine({"--workdir", "x"}).version);
    EXPECT_TRUE(parseCommandLine({"-h"}).help);
    const std::string usage = kUsage;
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_NE(usage.find("--help"), std::string::npos);
}

TEST(BuildInfo, OneVersionForProgramAndLibrary)
{
    const std::string version = productVersion();
    // MAJOR.MINOR with two decimals, as the about box and the footer show it.
    ASSERT_EQ(version.size() - version.find('.'), 3u) << version;
    EXPECT_EQ(DLL_Version(), std::stod(version));
    char library[32];
    std::snprintf(library, sizeof library, "%.2f", DLL_Version());
    EXPECT_EQ(library, version);

    const std::string report = versionReport();
    EXPECT_NE(report.find(std::string("star (Nocturva) ") + version + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("EPHRA.DLL (libephra) ") + library + "\n"), std::string::npos) << report;
    EXPECT_STREQ(productName(), "Nocturva");
    EXPECT_NE(std::string(legalNotice()).find("Nocturva"), std::string::npos);
}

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
    shipped.write("STARXYZ.DAT", "new stars");
    WorkDirResult second = prepareWorkDir(work, shipped.path());
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.copied.empty());
    EXPECT_EQ(home.read("nocturva/VORU.INI"), "mine");
    EXPECT_EQ(home.read("nocturva/STARXYZ.DAT"), "stars");

    // A working directory that cannot be made is reported, not crashed on.
    home.write("file", "x");
    WorkDirResult bad = prepareWorkDir(home / "file" / "sub", shipped.path());
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.empty());
}

TEST(RegularFile, OnlyRegularFilesAreOpenedOrWrittenAndNothingIsRead)
{
    TempDir dir;
    dir.write("sky.BMP", "x");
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
        if (c.path.string().starts_with("/proc/kmsg") && !std::filesystem::exists(c.path))
            continue;
        const std::string problem = regularFileProblem(c.path, c.use);
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(WorkDir, TheRendererUsesOnlyAnExistingDirectoryAndCreatesNothing)
{
    TempDir home;
    home.write("file", "x");
    EXPECT_EQ(checkExistingWorkDir(home.path()), "");
    const std::string missing = checkExistingWorkDir(home / "mistyped");
    EXPECT_NE(missing.find("作業ディレクトリがありません"), std::string::npos) << missing;
    EXPECT_NE(missing.find("mistyped"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home / "mistyped"));
    EXPECT_NE(checkExistingWorkDir(home / "file"), "");
}

}  // namespace
