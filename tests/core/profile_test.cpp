// The INI helper: private-profile reading and byte-preserving writing.
#include "catalogue/Profile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace nocturva;
using nocturva::test::TempDir;

namespace {

// A hand-edited file: comments, odd case, blanks around '=', an unknown
// section, CRLF line ends, a last line without a line end.
const std::string kHandEdited =
    "; my settings\r\n"
    "[Display]\r\n"
    "ALT = 123\xDF" "45\r\n"
    "scale=3\r\n"
    "\r\n"
    "[Mine]\r\n"
    "Alt=keep me\r\n"
    "x=1\r\n"
    "\r\n"
    "[SETTING]\r\n"
    "Realview=0";

TEST(Profile, ReadsWithoutRegardToCase)
{
    TempDir dir;
    dir.write("VORU.INI", kHandEdited);
    Profile p(dir / "VORU.INI");
    p.setSection("DISPLAY");
    EXPECT_EQ(p.readText("Alt", "none"), "123\uFF9F45");
    EXPECT_EQ(p.readInt("Scale", 7), 3);
    p.setSection("setting");
    EXPECT_EQ(p.readInt("RealView", 1), 0);
    p.setSection("MINE");
    EXPECT_EQ(p.readText("alt", ""), "keep me");
    p.setSection("Nowhere");
    EXPECT_EQ(p.readText("Alt", "dflt"), "dflt");
    EXPECT_EQ(p.readInt("Alt", -4), -4);
}

TEST(Profile, IntegerValues)
{
    struct {
        const char *value;
        int expected;
    } cases[] = {
        {"12abc", 12}, {"abc", 0}, {"", 0}, {"-5", -5}, {"+7", 7}, {"  42  ", 42}, {"3.9", 3},
        {"99999999999999", 2147483647}, {"\"17\"", 17},
    };
    TempDir dir;
    for (const auto &c : cases) {
        dir.write("A.INI", std::string("[S]\nk=") + c.value + "\n");
        Profile p(dir / "A.INI");
        p.setSection("S");
        EXPECT_EQ(p.readInt("k", 555), c.expected) << c.value;
    }
}

TEST(Profile, MissingFileReadsDefaultsAndFirstWriteCreatesIt)
{
    TempDir dir;
    Profile p(dir / "VORU.INI");
    p.setSection("DISPLAY");
    EXPECT_EQ(p.readText("Alt", "290\uFF9F0"), "290\uFF9F0");
    EXPECT_FALSE(std::filesystem::exists(dir / "VORU.INI"));
    ASSERT_TRUE(p.writeText("Alt", "290\uFF9F0"));
    // CP932 on disk: the degree mark is the single byte 0xDF; CRLF line ends.
    EXPECT_EQ(dir.read("VORU.INI"), "[DISPLAY]\r\nAlt=290\xDF" "0\r\n");
}

TEST(Profile, WritingChangesOnlyThatValue)
{
    TempDir dir;
    dir.write("VORU.INI", kHandEdited);
    Profile p(dir / "VORU.INI");
    p.setSection("display");
    ASSERT_TRUE(p.writeText("Alt", "10\uFF9F5"));
    std::string expected = kHandEdited;
    expected.replace(expected.find("123\xDF" "45"), 6, "10\xDF" "5");
    EXPECT_EQ(dir.read("VORU.INI"), expected);

    // A new key goes at the end of its own section, a new section at the end.
    ASSERT_TRUE(p.writeInt("Azm", 30));
    p.setSection("AUTO");
    ASSERT_TRUE(p.writeReal("Wait", 2.5));
    expected.insert(expected.find("scale=3\r\n") + 9, "Azm=30\r\n");
    expected += "\r\n\r\n[AUTO]\r\nWait=2.500000\r\n";
    EXPECT_EQ(dir.read("VORU.INI"), expected);
}

TEST(Profile, LineEndsOfTheFileAreKept)
{
    TempDir dir;
    dir.write("U.INI", "[A]\nx=1\n");
    Profile p(dir / "U.INI");
    p.setSection("A");
    ASSERT_TRUE(p.writeInt("y", 2));
    EXPECT_EQ(dir.read("U.INI"), "[A]\nx=1\ny=2\n");
}

TEST(Profile, DoubleByteNamesAreComparedExactly)
{
    // ア is 0x83 0x41 and ヂ is 0x83 0x61: their second bytes are 'A' and 'a'.
    TempDir dir;
    Profile p(dir / "C.INI");
    p.setSection("COLOR");
    ASSERT_TRUE(p.writeText("ア", "1"));
    ASSERT_TRUE(p.writeText("ヂ", "2"));
    EXPECT_EQ(p.readText("ア", ""), "1");
    EXPECT_EQ(p.readText("ヂ", ""), "2");
}

TEST(Profile, LongValuesAreCutAtACharacterBoundary)
{
    TempDir dir;
    // 253 ASCII bytes, then a double-byte character that would end at 255.
    dir.write("L.INI", "[S]\nk=" + std::string(253, 'a') + "\x8d\xb2" + "tail\n");
    Profile p(dir / "L.INI");
    p.setSection("S");
    EXPECT_EQ(p.readText("k", ""), std::string(253, 'a'));
}

TEST(Profile, ALineBreakInAValueCannotAddLines)
{
    TempDir dir;
    Profile p(dir / "V.INI");
    p.setSection("LOCATION");
    ASSERT_TRUE(p.writeText("Name", "x\r\n[DISPLAY]\r\nAlt=1"));
    p.setSection("DISPLAY");
    EXPECT_FALSE(p.hasKey("Alt"));
    p.setSection("LOCATION");
    EXPECT_EQ(p.readText("Name", ""), "x  [DISPLAY]  Alt=1");
}

TEST(Profile, AFailedWriteLeavesTheOldFile)
{
    TempDir dir;
    dir.write("VORU.INI", kHandEdited);
    // The temporary file beside it cannot be created.
    std::filesystem::create_directory(dir / "VORU.INI.tmp");
    Profile p(dir / "VORU.INI");
    p.setSection("DISPLAY");
    EXPECT_FALSE(p.writeText("Alt", "1\uFF9F1"));
    p.beginUpdate();
    p.writeInt("Scale", 1);
    EXPECT_FALSE(p.commit());
    EXPECT_EQ(dir.read("VORU.INI"), kHandEdited);
}

TEST(Profile, UpdatesCollectUntilCommit)
{
    TempDir dir;
    Profile writer(dir / "VORU.INI");
    Profile reader(dir / "VORU.INI");
    writer.beginUpdate();
    writer.setSection("A");
    writer.writeInt("x", 1);
    writer.writeInt("y", 2);
    EXPECT_EQ(writer.readInt("x", 0), 1);
    reader.setSection("A");
    EXPECT_EQ(reader.readInt("x", 0), 0);
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(reader.readInt("y", 0), 2);
}

TEST(Profile, InvalidShiftJisIsReadAndKept)
{
    TempDir dir;
    const std::string bytes = "[S]\r\nbad=\x81\x7f\xff\r\nk=1\r\n";
    dir.write("B.INI", bytes);
    Profile p(dir / "B.INI");
    p.setSection("S");
    EXPECT_EQ(p.readInt("k", 0), 1);
    EXPECT_FALSE(p.readText("bad", "").empty());
    ASSERT_TRUE(p.writeInt("k", 2));
    EXPECT_EQ(dir.read("B.INI"), "[S]\r\nbad=\x81\x7f\xff\r\nk=2\r\n");
}

}  // namespace

namespace {

// How many lines of the file open a section of that name.
int sectionCount(const std::string &bytes, const std::string &name)
{
    int count = 0;
    std::size_t pos = 0;
    while ((pos = bytes.find("[" + name, pos)) != std::string::npos) {
        if (pos == 0 || bytes[pos - 1] == '\r' || bytes[pos - 1] == '\n' || (pos == 3 && bytes.starts_with("\xEF\xBB\xBF")))
            ++count;
        ++pos;
    }
    return count;
}

}  // namespace

TEST(Profile, ABareCarriageReturnEndsALineAndNoWriteDuplicatesASection)
{
    struct {
        const char *name;
        std::string file;
        int scaleBefore;  // what Scale reads before the write
    } cases[] = {
        // An editor or a cut-off write left the last line ending in a bare CR.
        {"last line", "[SETTING]\r\nRealView=0\r\n[DISPLAY\r", 7},
        {"last line with key", "[SETTING]\r\nRealView=0\r\n[DISPLAY\rScale=3\r", 3},
        // Every line ends in a bare CR.
        {"whole file", "[SETTING]\rRealView=0\r[DISPLAY]\rScale=3\rAlt=10\xDF" "0\r", 3},
        // A byte-order mark before the first section.
        {"byte-order mark", "\xEF\xBB\xBF[DISPLAY]\r\nScale=3\r\n", 3},
    };
    for (const auto &c : cases) {
        TempDir dir;
        dir.write("VORU.INI", c.file);
        Profile p(dir / "VORU.INI");
        p.setSection("DISPLAY");
        EXPECT_EQ(p.readInt("Scale", 7), c.scaleBefore) << c.name;
        ASSERT_TRUE(p.writeText("Alt", "200\uFF9F5")) << c.name;
        ASSERT_TRUE(p.writeInt("Scale", 4)) << c.name;
        const std::string written = dir.read("VORU.INI");
        EXPECT_EQ(sectionCount(written, "DISPLAY"), 1) << c.name << ": " << written;
        Profile again(dir / "VORU.INI");
        again.setSection("DISPLAY");
        EXPECT_EQ(again.readText("Alt", ""), "200\uFF9F5") << c.name;
        EXPECT_EQ(again.readInt("Scale", 7), 4) << c.name;
        again.setSection("SETTING");
        if (c.file.find("RealView") != std::string::npos) {
            EXPECT_EQ(again.readInt("RealView", 1), 0) << c.name;
        }
    }
}

TEST(Profile, TextReadsBackAsWritten)
{
    // Blanks around a value and a pair of quotes around it are dropped when
    // it is read; such values are quoted when written.
    TempDir dir;
    for (const char *text : {"  spaced  ", "\"quoted\"", "'single'", "\"", "'a\"", " ", "\"\"", "plain", ""}) {
        Profile p(dir / "Q.INI");
        p.setSection("LOCATION");
        ASSERT_TRUE(p.writeText("Name", text));
        Profile again(dir / "Q.INI");
        again.setSection("LOCATION");
        EXPECT_EQ(again.readText("Name", "<absent>"), text) << "[" << text << "] " << dir.read("Q.INI");
    }
}

// The parsed file is kept between reads; whatever changes the file on disk
// is seen by the next read, however quickly it follows.
TEST(Profile, ReadsFollowEveryChangeOfTheFile)
{
    const std::string kThree = "[DISPLAY]\r\nScale=3\r\n";
    const std::string kFour = "[DISPLAY]\r\nScale=4\r\n";  // same length
    struct {
        const char *name;
        bool fileBefore;
        std::function<void(const TempDir &, Profile &)> change;
        int scaleAfter;
    } cases[] = {
        {"rewritten in place, same length", true, [&](const TempDir &d, Profile &) { d.write("VORU.INI", kFour); }, 4},
        {"replaced by a rename", true,
         [&](const TempDir &d, Profile &) {
             d.write("NEW.INI", kFour);
             std::filesystem::rename(d / "NEW.INI", d / "VORU.INI");
         },
         4},
        {"removed", true, [](const TempDir &d, Profile &) { std::filesystem::remove(d / "VORU.INI"); }, 7},
        {"created after a read found none", false, [&](const TempDir &d, Profile &) { d.write("VORU.INI", kFour); }, 4},
        {"written by another profile", true,
         [](const TempDir &d, Profile &) {
             Profile other(d / "VORU.INI");
             other.setSection("display");
             ASSERT_TRUE(other.writeInt("scale", 5));
         },
         5},
        {"committed by another profile", true,
         [](const TempDir &d, Profile &) {
             Profile other(d / "VORU.INI");
             other.beginUpdate();
             other.setSection("DISPLAY");
             other.writeInt("Scale", 6);
             ASSERT_TRUE(other.commit());
         },
         6},
        {"written by this profile", true, [](const TempDir &, Profile &p) { ASSERT_TRUE(p.writeInt("Scale", 8)); }, 8},
        {"rewritten in place after this profile wrote", true,
         [&](const TempDir &d, Profile &p) {
             ASSERT_TRUE(p.writeInt("Scale", 9));
             ASSERT_EQ(p.readInt("Scale", 0), 9);
             d.write("VORU.INI", kFour);
         },
         4},
    };
    for (const auto &c : cases) {
        TempDir dir;
        if (c.fileBefore)
            dir.write("VORU.INI", kThree);
        Profile p(dir / "VORU.INI");
        p.setSection("DISPLAY");
        ASSERT_EQ(p.readInt("Scale", 7), c.fileBefore ? 3 : 7) << c.name;
        ASSERT_EQ(p.readInt("Scale", 7), c.fileBefore ? 3 : 7) << c.name;  // from the kept document
        c.change(dir, p);
        EXPECT_EQ(p.readInt("Scale", 7), c.scaleAfter) << c.name;
        EXPECT_EQ(p.hasKey("Scale"), c.scaleAfter != 7) << c.name;
    }
}

TEST(Profile, AFailedWriteKeepsTheValuesOfTheFile)
{
    TempDir dir;
    dir.write("VORU.INI", kHandEdited);
    Profile p(dir / "VORU.INI");
    p.setSection("DISPLAY");
    ASSERT_EQ(p.readInt("Scale", 0), 3);
    std::filesystem::create_directory(dir / "VORU.INI.tmp");  // the new file cannot be made

    EXPECT_FALSE(p.writeInt("Scale", 9));
    EXPECT_EQ(p.readInt("Scale", 0), 3);
    EXPECT_FALSE(p.writeInt("NewKey", 1));
    EXPECT_FALSE(p.hasKey("NewKey"));
    p.beginUpdate();
    p.writeInt("Scale", 8);
    EXPECT_FALSE(p.commit());
    EXPECT_EQ(p.readInt("Scale", 0), 3);
    EXPECT_EQ(dir.read("VORU.INI"), kHandEdited);

    // Once the write can be made, it is made from the file, not from what failed.
    std::filesystem::remove(dir / "VORU.INI.tmp");
    ASSERT_TRUE(p.writeInt("x", 2));
    EXPECT_EQ(p.readInt("Scale", 0), 3);
    EXPECT_FALSE(p.hasKey("NewKey"));
    Profile again(dir / "VORU.INI");
    again.setSection("DISPLAY");
    EXPECT_EQ(again.readInt("Scale", 0), 3);
    EXPECT_EQ(again.readInt("x", 0), 2);
    EXPECT_FALSE(again.hasKey("NewKey"));
}

TEST(Profile, ASpecialFileReadsAsEmptyWithoutBlocking)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "VORU.INI").c_str(), 0600), 0);
    Profile p(dir / "VORU.INI");
    p.setSection("DISPLAY");
    EXPECT_EQ(p.readInt("Scale", 7), 7);
    EXPECT_FALSE(p.hasKey("Scale"));
}
