// COMET.DAT written back: whole records in list order, an empty list as an
// empty file, and a failed replacement that leaves the old file whole.
#include "catalogue/CometFile.h"
#include "common/Cp932.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

using namespace nocturva;
using nocturva::test::TempDir;

namespace {

CometEntry comet(const char *name, int visible, std::int16_t x)
{
    CometRecord r = newCometRecord();
    setFieldText(r.name1, name);
    setFieldText(r.q, "0.5");
    r.visible = visible;
    r.dir = {x, 2, 3};
    return cometEntry(r);
}

}  // namespace

TEST(CometFile, WritesWholeRecordsInListOrderAndReadsThemBack)
{
    TempDir dir;
    const std::vector<CometEntry> list = {comet("B", 1, 7), comet("A", 0, -9), comet("C", 5, 0)};
    ASSERT_TRUE(writeCometFile(dir / "COMET.DAT", list));
    const std::string bytes = dir.read("COMET.DAT");
    ASSERT_EQ(bytes.size(), 3 * 266u);
    for (std::size_t k = 0; k < list.size(); ++k)
        EXPECT_EQ(std::memcmp(bytes.data() + 266 * k, &list[k].record, 266), 0) << k;
    // Records are packed: the second one sits at an odd half-word, so its
    // fields are compared by value, never bound by reference.
    const std::vector<CometRecord> back = readCometFile(dir / "COMET.DAT");
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(fieldText(back[0].name1), "B");
    EXPECT_EQ(int{back[1].visible}, 0);
    EXPECT_EQ(int{back[2].visible}, 5);
    EXPECT_EQ(int{back[0].dir.x}, 7);
    EXPECT_FALSE(std::filesystem::exists(dir / "COMET.DAT.tmp"));

    // An empty list empties the file.
    ASSERT_TRUE(writeCometFile(dir / "COMET.DAT", {}));
    EXPECT_EQ(std::filesystem::file_size(dir / "COMET.DAT"), 0u);
    EXPECT_TRUE(readCometFile(dir / "COMET.DAT").empty());

    // A trailing partial record is not a comet.
    dir.write("PART.DAT", std::string(266 * 2 + 100, 'x'));
    EXPECT_EQ(readCometFile(dir / "PART.DAT").size(), 2u);
    EXPECT_TRUE(readCometFile(dir / "MISSING.DAT").empty());
    EXPECT_TRUE(readCometFile(dir.path()).empty());
    // A pipe would hold the reader for ever, a device feed it without end.
    ASSERT_EQ(::mkfifo((dir / "PIPE.DAT").c_str(), 0600), 0);
    EXPECT_TRUE(readCometFile(dir / "PIPE.DAT").empty());
    std::filesystem::create_symlink("/dev/zero", dir / "ZERO.DAT");
    EXPECT_TRUE(readCometFile(dir / "ZERO.DAT").empty());
}

TEST(CometFile, AFailedSaveLeavesTheOldFile)
{
    TempDir dir;
    const std::vector<CometEntry> old = {comet("old", 1, 1)};
    ASSERT_TRUE(writeCometFile(dir / "COMET.DAT", old));
    const std::string before = dir.read("COMET.DAT");
    // The temporary file cannot be made: a directory stands in its place
    // (a read-only directory would not stop a test run as root).
    std::filesystem::create_directory(dir / "COMET.DAT.tmp");
    const std::vector<CometEntry> fresh = {comet("new", 1, 2), comet("new2", 1, 3)};
    EXPECT_FALSE(writeCometFile(dir / "COMET.DAT", fresh));
    EXPECT_EQ(dir.read("COMET.DAT"), before);
    // A read-only directory, where the permission bits count (not as root).
    std::filesystem::remove(dir / "COMET.DAT.tmp");
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_FALSE(writeCometFile(dir / "COMET.DAT", fresh));
        EXPECT_EQ(dir.read("COMET.DAT"), before);
    }
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    // A directory that does not exist.
    EXPECT_FALSE(writeCometFile(dir / "no-such-dir" / "COMET.DAT", old));
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-dir"));
}

TEST(CometFile, NewCometAndFieldTexts)
{
    const CometRecord r = newCometRecord();
    EXPECT_EQ(cp932ToUtf8(fieldText(r.name1)), "新しい彗星");
    EXPECT_EQ(fieldText(r.ecc), "1.0");
    for (std::string_view empty : {fieldText(r.name2), fieldText(r.periYear), fieldText(r.periMonth),
                                   fieldText(r.periDay), fieldText(r.q), fieldText(r.argPeri), fieldText(r.node),
                                   fieldText(r.incl)})
        EXPECT_TRUE(empty.empty());
    EXPECT_EQ(r.visible, 1);
    EXPECT_EQ(cometEntry(r).label, "* " + std::string(fieldText(r.name1)));

    // Text longer than the field is cut at a character boundary, NUL kept.
    CometRecord cut{};
    std::memset(&cut, 'z', sizeof cut);
    setFieldText(cut.q, "0123456789abcdefghij");
    EXPECT_EQ(fieldText(cut.q), "0123456789abcde");
    EXPECT_EQ(cut.argPeri[0], 'z');  // the next field untouched
    const std::string kanji = utf8ToCp932("彗星彗星彗星彗星");  // 16 bytes
    setFieldText(cut.q, kanji);
    EXPECT_EQ(fieldText(cut.q), kanji.substr(0, 14));
}
