// Loading the catalogue from small synthetic files: the record layouts, the
// fixed counts, the optional files, and what the user sees when a file is
// missing, short or cannot be held in memory.
#include "catalogue/Catalogue.h"

#include "catalogue_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <utility>

#include <sys/stat.h>

using namespace nocturva;
using namespace nocturva::testing_support;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

const std::string kInit = "初期化エラー";
const std::string kFile = "ファイルエラー";

Bytes starFile(std::size_t records)
{
    Bytes b(records * 14);
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t o = i * 14;
        const int n = static_cast<int>(i);
        put16(b, o, n + 1);
        put16(b, o + 2, n % 100);
        b[o + 4] = static_cast<unsigned char>(n % 25);
        b[o + 5] = static_cast<unsigned char>(n % 89);
        put16(b, o + 6, n);
        put16(b, o + 8, -n);
        put16(b, o + 10, 32767 - n);
        b[o + 12] = static_cast<unsigned char>(static_cast<signed char>(n % 200 - 100));
        b[o + 13] = static_cast<unsigned char>(n % 5);
    }
    return b;
}

Bytes starNameFile(std::size_t records)
{
    Bytes b(records * 23);
    for (std::size_t i = 0; i < records; ++i) {
        putText(b, i * 23, "STAR" + std::to_string(i));
        put16(b, i * 23 + 21, 9084 - static_cast<int>(i));
    }
    return b;
}

Bytes lineFile(std::size_t entries)
{
    Bytes b(entries * 2);
    for (std::size_t i = 0; i < entries; ++i)
        put16(b, i * 2, i % 7 == 6 ? -1 : static_cast<int>(i));
    return b;
}

Bytes constellationFile(std::size_t records)
{
    Bytes b(records * 52);
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t o = i * 52;
        putText(b, o, "\x82\xA8\x82\xA8" + std::to_string(i));   // "おお" in CP932
        putText(b, o + 21, "Latin" + std::to_string(i));
        putText(b, o + 42, "A" + std::to_string(i % 100));
        put16(b, o + 46, static_cast<int>(i));
        put16(b, o + 48, 2 * static_cast<int>(i));
        put16(b, o + 50, -3 * static_cast<int>(i));
    }
    return b;
}

Bytes solarBodyFile(std::size_t records)
{
    Bytes b(records * 142);
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t o = i * 142;
        putText(b, o, "BODY" + std::to_string(i));
        for (int k = 0; k < 13; ++k)
            putDouble(b, o + 32 + 8 * k, static_cast<double>(i) + k / 16.0);
        put16(b, o + 136, 7);
        put16(b, o + 138, 8);
        put16(b, o + 140, 9);
    }
    return b;
}

Bytes deepSkyFile(std::size_t records)
{
    Bytes b(records * 40);
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t o = i * 40;
        put16(b, o, static_cast<int>(i % 6));
        putText(b, o + 2, "NGC" + std::to_string(i));
        putText(b, o + 13, "M" + std::to_string(i + 1));
        put16(b, o + 34, -static_cast<int>(i));
        put16(b, o + 36, 100);
        put16(b, o + 38, 200);
    }
    return b;
}

// The six required files with their fixed record counts.
void writeRequired(const TempDir &dir)
{
    dir.write("STARXYZ.DAT", starFile(9085));
    dir.write("STARNAME.DAT", starNameFile(28));
    dir.write("SIZLINE.DAT", lineFile(815));
    dir.write("SIZNAME.DAT", constellationFile(88));
    dir.write("WAKU.DAT", solarBodyFile(11));
    dir.write("SEIUN.DAT", deepSkyFile(234));
}

Bytes cometRecord(const std::string &name1, std::int32_t visible)
{
    Bytes b(266);
    putText(b, 0, "0.967");
    putText(b, 128, name1);
    putText(b, 240, "1986");
    put32(b, 256, visible);
    return b;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A line-drawing file: a header whose bytes count up, then points (k, -k, 3k).
Bytes lineDrawingFile(std::size_t points, std::size_t strayBytes = 0)
{
    Bytes b(266 + points * 6 + strayBytes);
    for (std::size_t i = 0; i < 266; ++i)
        b[i] = static_cast<unsigned char>(i);
    for (std::size_t k = 0; k < points; ++k) {
        const int v = static_cast<int>(k % 10000);
        put16(b, 266 + 6 * k, v);
        put16(b, 266 + 6 * k + 2, -v);
        put16(b, 266 + 6 * k + 4, 3 * v);
    }
    return b;
}

TEST(CatalogueLoad, ReadsEveryRecordAtItsOffsets)
{
    TempDir dir;
    writeRequired(dir);
    // Longer files than their fixed size are accepted; the excess is not read.
    dir.write("SEIUN.DAT", concat({deepSkyFile(234), Bytes(17, 0xEE)}));
    dir.write("STARXYZ.DAT", concat({starFile(9085), Bytes(14 * 3, 0x55)}));
    RecordingSink sink;
    Catalogue catalogue;
    const LoadResult result = catalogue.load(dir.path(), sink);

    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(sink.shown.empty());

    ASSERT_EQ(catalogue.stars().size(), 9085u);
    for (int i : {0, 4321, 9084}) {
        SCOPED_TRACE(i);
        const StarRecord s = catalogue.stars()[i];
        EXPECT_EQ(s.ybNumber, i + 1);
        EXPECT_EQ(s.flamsteed, i % 100);
        EXPECT_EQ(s.bayer, i % 25);
        EXPECT_EQ(s.constellation, i % 89);
        EXPECT_EQ(s.dir.x, i);
        EXPECT_EQ(s.dir.y, -i);
        EXPECT_EQ(s.dir.z, 32767 - i);
        EXPECT_EQ(s.mag10, i % 200 - 100);
        EXPECT_EQ(s.colorClass, i % 5);
    }

    ASSERT_EQ(catalogue.starNames().size(), 28u);
    EXPECT_EQ(fieldText(catalogue.starNames()[27].name), "STAR27");
    EXPECT_EQ(catalogue.starNames()[27].starIndex, 9084 - 27);

    ASSERT_EQ(catalogue.constellationLines().size(), 815u);
    EXPECT_EQ(catalogue.constellationLines()[6], -1);
    EXPECT_EQ(catalogue.constellationLines()[814], 814);

    ASSERT_EQ(catalogue.constellations().size(), 88u);
    const ConstellationRecord c = catalogue.constellations()[87];
    EXPECT_EQ(fieldText(c.japaneseName), "\x82\xA8\x82\xA8" "87");
    EXPECT_EQ(fieldText(c.latinName), "Latin87");
    EXPECT_EQ(fieldText(c.abbreviation), "A87");
    EXPECT_EQ(c.labelDir.x, 87);
    EXPECT_EQ(c.labelDir.y, 174);
    EXPECT_EQ(c.labelDir.z, -261);

    ASSERT_EQ(catalogue.solarBodies().size(), 11u);
    const SolarBodyRecord earth = catalogue.solarBodies()[4];
    EXPECT_EQ(fieldText(earth.name), "BODY4");
    EXPECT_EQ(earth.a, 4.0);
    EXPECT_EQ(earth.anom0, 4 + 5 / 16.0);
    EXPECT_EQ(earth.extraBRate, 4 + 12 / 16.0);
    EXPECT_EQ(earth.dir.z, 9);

    ASSERT_EQ(catalogue.deepSky().size(), 234u);
    const DeepSkyRecord last = catalogue.deepSky()[233];
    EXPECT_EQ(last.type, 233 % 6);
    EXPECT_EQ(fieldText(last.ngcName), "NGC233");
    EXPECT_EQ(fieldText(last.commonName), "M234");
    EXPECT_EQ(last.dir.x, -233);
    EXPECT_EQ(last.dir.z, 200);

    // Optional files absent: empty comet list and drawings, silently.
    EXPECT_EQ(catalogue.cometCount(), 0u);
    EXPECT_TRUE(catalogue.milkyWay().points.empty());
    EXPECT_TRUE(catalogue.constellationBoundaries().points.empty());
    EXPECT_TRUE(catalogue.constellationPictures().points.empty());

    // The built tables are in place.
    ASSERT_EQ(catalogue.scaleTable().size(), 8192u);
    EXPECT_EQ(catalogue.scaleTable()[0], 32767);
    ASSERT_EQ(catalogue.gridLines().size(), 1306u);
    ASSERT_EQ(catalogue.greatCircle().size(), 38u);
    EXPECT_EQ(catalogue.greatCircle()[0].x, 32767);
}

struct FailureCase {
    const char *name;
    std::function<void(const TempDir &)> spoil;
    std::vector<std::pair<std::string, std::string>> messages;   // text, caption
};

class CatalogueLoadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CatalogueLoadFailure, ShowsTheMessagesAndEndsTheProgram)
{
    const FailureCase &c = GetParam();
    TempDir dir;
    writeRequired(dir);
    c.spoil(dir);
    RecordingSink sink;
    Catalogue catalogue;
    const LoadResult result = catalogue.load(dir.path(), sink);

    EXPECT_FALSE(result.loaded);
    EXPECT_EQ(result.exitCode, 255);
    std::vector<std::pair<std::string, std::string>> shown;
    for (const ShownMessage &m : sink.shown) {
        shown.emplace_back(m.text, m.caption);
        EXPECT_EQ(m.icon, MessageIcon::Stop);
    }
    EXPECT_THAT(shown, ElementsAreArray(c.messages));
}

INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueLoadFailure,
    ::testing::Values(
        FailureCase{"StarsMissing", [](const TempDir &d) { d.remove("STARXYZ.DAT"); },
                    {{"ファイルが見つかりません．- STARXYZ.DAT", kInit},
                     {"ファイルをオープンできません. - STARXYZ.DAT", kFile}}},
        FailureCase{"StarsOneShort", [](const TempDir &d) { d.resize("STARXYZ.DAT", 9084 * 14); },
                    {{"読み込みに失敗しました. - STARXYZ.DAT\n読み込んだデータ数:9084", kFile}}},
        // Only whole records count.
        FailureCase{"StarsPartialLastRecord", [](const TempDir &d) { d.resize("STARXYZ.DAT", 9085 * 14 - 1); },
                    {{"読み込みに失敗しました. - STARXYZ.DAT\n読み込んだデータ数:9084", kFile}}},
        FailureCase{"StarsEmpty", [](const TempDir &d) { d.resize("STARXYZ.DAT", 0); },
                    {{"読み込みに失敗しました. - STARXYZ.DAT\n読み込んだデータ数:0", kFile}}},
        FailureCase{"StarNamesShort", [](const TempDir &d) { d.resize("STARNAME.DAT", 27 * 23 + 22); },
                    {{"読み込みに失敗しました. - STARNAME.DAT\n読み込んだデータ数:27", kFile}}},
        FailureCase{"LinesShort", [](const TempDir &d) { d.resize("SIZLINE.DAT", 800); },
                    {{"読み込みに失敗しました. - SIZLINE.DAT\n読み込んだデータ数:400", kFile}}},
        FailureCase{"ConstellationsShort", [](const TempDir &d) { d.resize("SIZNAME.DAT", 87 * 52); },
                    {{"読み込みに失敗しました. - SIZNAME.DAT", kFile}}},
        FailureCase{"SolarBodiesShort", [](const TempDir &d) { d.resize("WAKU.DAT", 1561); },
                    {{"読み込みに失敗しました. - WAKU.DAT - 142", kFile}}},
        FailureCase{"DeepSkyShort", [](const TempDir &d) { d.resize("SEIUN.DAT", 9359); },
                    {{"読み込みに失敗しました. - SEIUN.DAT", kFile}}},
        FailureCase{"DeepSkyMissing", [](const TempDir &d) { d.remove("SEIUN.DAT"); },
                    {{"ファイルが見つかりません．- SEIUN.DAT", kInit},
                     {"ファイルをオープンできません.  -SEIUN.DAT", kFile}}},
        // Every missing file is named first; loading then stops at the
        // first one it has to read.
        FailureCase{"SeveralMissing",
                    [](const TempDir &d) {
                        d.remove("WAKU.DAT");
                        d.remove("STARNAME.DAT");
                        d.remove("SEIUN.DAT");
                    },
                    {{"ファイルが見つかりません．- STARNAME.DAT", kInit},
                     {"ファイルが見つかりません．- WAKU.DAT", kInit},
                     {"ファイルが見つかりません．- SEIUN.DAT", kInit},
                     {"ファイルをオープンできません. - STARNAME.DAT", kFile}}},
        // A directory of that name exists but cannot be read as a file.
        FailureCase{"NameIsADirectory",
                    [](const TempDir &d) {
                        d.remove("SIZNAME.DAT");
                        std::filesystem::create_directory(d.path() / "SIZNAME.DAT");
                    },
                    {{"ファイルをオープンできません. - SIZNAME.DAT", kFile}}},
        // A named pipe would hold the start-up for ever waiting for a writer;
        // a device would be read as a file of whatever it gives.
        FailureCase{"StarsAreANamedPipe",
                    [](const TempDir &d) {
                        d.remove("STARXYZ.DAT");
                        ASSERT_EQ(::mkfifo((d.path() / "STARXYZ.DAT").c_str(), 0600), 0);
                    },
                    {{"ファイルをオープンできません. - STARXYZ.DAT\n"
                      "STARXYZ.DAT は通常のファイルではありません（デバイスやパイプなど）。",
                      kFile}}},
        FailureCase{"SolarBodiesAreADevice",
                    [](const TempDir &d) {
                        d.remove("WAKU.DAT");
                        std::filesystem::create_symlink("/dev/zero", d.path() / "WAKU.DAT");
                    },
                    {{"ファイルをオープンできません. - WAKU.DAT\n"
                      "WAKU.DAT は通常のファイルではありません（デバイスやパイプなど）。",
                      kFile}}}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST(CatalogueLoad, AFatalFileMessageSaysWhereTheShippedCopyIs)
{
    TempDir dir;
    writeRequired(dir);
    dir.resize("STARXYZ.DAT", 100 * 14);
    TempDir shipped;
    shipped.write("STARXYZ.DAT", Bytes(5, 's'));
    TempDir empty;
    struct Case {
        const char *name;
        std::filesystem::path shippedCopy;
        std::vector<std::string> parts;
    } cases[] = {
        {"with the shipped copy", shipped.path(),
         {"読み込みに失敗しました. - STARXYZ.DAT\n読み込んだデータ数:100\n\n",
          (shipped.path() / "STARXYZ.DAT").string(), dir.path().string(), "コピーしてから、もう一度起動してください"}},
        {"without one", empty.path(),
         {"読み込みに失敗しました. - STARXYZ.DAT\n読み込んだデータ数:100\n\n", "インストールし直して",
          dir.path().string()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        Catalogue catalogue;
        EXPECT_EQ(catalogue.load(dir.path(), sink, {}, c.shippedCopy).exitCode, 255);
        ASSERT_EQ(sink.shown.size(), 1u);
        for (const std::string &part : c.parts)
            EXPECT_NE(sink.shown[0].text.find(part), std::string::npos) << sink.shown[0].text;
    }
}

TEST(CatalogueLoad, AllocationFailureOfEachBlockIsFatal)
{
    const std::vector<std::string> blocks = {"hSTD", "hSTN", "hTBL", "hSIZ", "hSNAME",
                                             "hHVL", "hHVL2", "hSUNS", "hSEIUN"};
    TempDir dir;
    writeRequired(dir);
    for (std::size_t failing = 0; failing < blocks.size(); ++failing) {
        SCOPED_TRACE(blocks[failing]);
        RecordingSink sink;
        Catalogue catalogue;
        std::vector<std::string> asked;
        const LoadResult result = catalogue.load(dir.path(), sink, [&](std::string_view block) {
            asked.emplace_back(block);
            return block != blocks[failing];
        });
        EXPECT_FALSE(result.loaded);
        EXPECT_EQ(result.exitCode, 255);
        // The blocks are allocated in their fixed order, up to the failing one.
        EXPECT_THAT(asked, ElementsAreArray(blocks.begin(), blocks.begin() + failing + 1));
        ASSERT_EQ(sink.shown.size(), 1u);
        EXPECT_EQ(sink.shown[0].text, "メモリを確保出来ません． - " + blocks[failing]);
        EXPECT_EQ(sink.shown[0].caption, kInit);
        EXPECT_EQ(sink.shown[0].icon, MessageIcon::Stop);
    }
}

TEST(CatalogueLoad, CometFileOfWholeAndPartialRecords)
{
    std::string longName(64, 'Q');   // fills its field, no NUL
    struct Case {
        const char *name;
        bool present;
        Bytes content;
        std::vector<std::string> labels;
    } cases[] = {
        {"missing", false, {}, {}},
        {"empty", true, {}, {}},
        {"shorter than a record", true, Bytes(265, 'x'), {}},
        {"two and a partial", true,
         concat({cometRecord("Halley", 1), cometRecord("Encke", 0), Bytes(100, 0x41)}),
         {"* Halley", "  Encke"}},
        {"any visible value but 1 hides", true,
         concat({cometRecord("A", 2), cometRecord("B", -1), cometRecord(longName, 1)}),
         {"  A", "  B", "* " + longName}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeRequired(dir);
        if (c.present)
            dir.write("COMET.DAT", c.content);
        RecordingSink sink;
        Catalogue catalogue;
        ASSERT_TRUE(catalogue.load(dir.path(), sink).loaded);
        EXPECT_TRUE(sink.shown.empty());
        EXPECT_EQ(catalogue.cometCount(), c.labels.size());
        std::vector<std::string> labels;
        for (const CometEntry &e : catalogue.comets())
            labels.push_back(e.label);
        EXPECT_THAT(labels, ElementsAreArray(c.labels));
    }
}

TEST(CatalogueLoad, CometRecordsAreKeptAsRead)
{
    TempDir dir;
    writeRequired(dir);
    dir.write("COMET.DAT", concat({cometRecord("Halley", 1), cometRecord("Encke", 0)}));
    RecordingSink sink;
    Catalogue catalogue;
    ASSERT_TRUE(catalogue.load(dir.path(), sink).loaded);
    ASSERT_EQ(catalogue.cometCount(), 2u);
    const CometRecord halley = catalogue.comets()[0].record;
    EXPECT_EQ(fieldText(halley.ecc), "0.967");
    EXPECT_EQ(fieldText(halley.periYear), "1986");
    EXPECT_EQ(halley.visible, 1);

    // The list operations of the comet editor keep the labels in step.
    CometRecord hidden = halley;
    hidden.visible = 0;
    catalogue.replaceComet(0, hidden);
    catalogue.addComet(halley);
    catalogue.removeComet(1);
    catalogue.removeComet(7);   // no such entry: nothing happens
    ASSERT_EQ(catalogue.cometCount(), 2u);
    EXPECT_EQ(catalogue.comets()[0].label, "  Halley");
    EXPECT_EQ(catalogue.comets()[1].label, "* Halley");
}

// A catalogue loaded again holds what a fresh one loading the same files
// would: nothing of the first load stays behind.
TEST(CatalogueLoad, LoadingAgainReplacesEveryTable)
{
    TempDir first;
    writeRequired(first);
    Bytes stars = starFile(kStarCount);
    std::fill(stars.begin(), stars.end(), 0x11);
    first.write("STARXYZ.DAT", stars);
    first.write("SEIUN.DAT", Bytes(deepSkyFile(kDeepSkyCount).size(), 0x22));
    first.write("COMET.DAT", concat({cometRecord("Halley", 1), cometRecord("Encke", 0)}));
    for (const char *name : {"MILKY.DAT", "星座の境界線.ULP", "星座絵.ULP"})
        first.write(name, lineDrawingFile(25));
    TempDir second;
    writeRequired(second);
    second.write("MILKY.DAT", lineDrawingFile(3));

    RecordingSink sink;
    Catalogue fresh;
    ASSERT_TRUE(fresh.load(second.path(), sink).loaded);
    Catalogue reused;
    ASSERT_TRUE(reused.load(first.path(), sink).loaded);
    ASSERT_EQ(reused.cometCount(), 2u);
    ASSERT_TRUE(reused.load(second.path(), sink).loaded);
    EXPECT_TRUE(sink.shown.empty());

    const auto sameBytes = [](auto a, auto b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
    };
    EXPECT_TRUE(sameBytes(reused.stars(), fresh.stars()));
    EXPECT_TRUE(sameBytes(reused.starNames(), fresh.starNames()));
    EXPECT_TRUE(sameBytes(reused.constellationLines(), fresh.constellationLines()));
    EXPECT_TRUE(sameBytes(reused.constellations(), fresh.constellations()));
    EXPECT_TRUE(sameBytes(std::as_const(reused).solarBodies(), std::as_const(fresh).solarBodies()));
    EXPECT_TRUE(sameBytes(reused.deepSky(), fresh.deepSky()));
    EXPECT_TRUE(sameBytes(reused.scaleTable(), fresh.scaleTable()));
    EXPECT_TRUE(sameBytes(reused.gridLines(), fresh.gridLines()));
    EXPECT_TRUE(sameBytes(reused.greatCircle(), fresh.greatCircle()));
    EXPECT_EQ(reused.cometCount(), 0u);
    EXPECT_EQ(reused.milkyWay().points.size(), 3u);
    EXPECT_EQ(reused.milkyWay().header, fresh.milkyWay().header);
    EXPECT_TRUE(reused.constellationBoundaries().points.empty());
    EXPECT_TRUE(reused.constellationPictures().points.empty());
    EXPECT_EQ(reused.constellationPictures().header, fresh.constellationPictures().header);
}

TEST(CatalogueLoad, AnOptionalFileThatIsAPipeOrADeviceIsNamedAndLeftOut)
{
    for (const char *name : {"COMET.DAT", "MILKY.DAT", "星座の境界線.ULP", "星座絵.ULP"}) {
        for (const bool pipe : {true, false}) {
            SCOPED_TRACE(std::string(name) + (pipe ? " as a named pipe" : " as /dev/zero"));
            TempDir dir;
            writeRequired(dir);
            const std::filesystem::path path = dir.path() / std::filesystem::u8path(name);
            if (pipe)
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            else
                std::filesystem::create_symlink("/dev/zero", path);
            RecordingSink sink;
            Catalogue catalogue;
            ASSERT_TRUE(catalogue.load(dir.path(), sink).loaded);
            ASSERT_EQ(sink.shown.size(), 1u);
            EXPECT_EQ(sink.shown[0].text, path.filename().string()
                                              + " は通常のファイルではありません（デバイスやパイプなど）。\n読み込まずに続けます。");
            EXPECT_EQ(sink.shown[0].caption, kFile);
            EXPECT_EQ(sink.shown[0].icon, MessageIcon::Exclamation);
            EXPECT_EQ(catalogue.cometCount(), 0u);
            EXPECT_TRUE(catalogue.milkyWay().points.empty());
            EXPECT_TRUE(catalogue.constellationBoundaries().points.empty());
            EXPECT_TRUE(catalogue.constellationPictures().points.empty());
        }
    }
}

TEST(CatalogueLoad, LineDrawings)
{
    struct Case {
        const char *name;
        bool present;
        Bytes content;
        std::size_t points;
    } cases[] = {
        {"missing", false, {}, 0},
        {"shorter than its header", true, Bytes(100, 1), 0},
        {"header only", true, lineDrawingFile(0), 0},
        {"points and a partial point", true, lineDrawingFile(5, 3), 5},
        // Beyond the staging buffer the rest is left unread.
        {"more points than the buffer holds", true, lineDrawingFile(32000 + 37), 32000},
    };
    const std::string files[] = {"MILKY.DAT", "星座の境界線.ULP", "星座絵.ULP"};
    for (const Case &c : cases) {
        for (std::size_t f = 0; f < 3; ++f) {
            SCOPED_TRACE(std::string(c.name) + " in " + files[f]);
            TempDir dir;
            writeRequired(dir);
            // The other two drawings get a distinct count each, so a drawing
            // read from the wrong file shows.
            for (std::size_t other = 0; other < 3; ++other)
                dir.write(files[other], lineDrawingFile(10 + other));
            if (c.present)
                dir.write(files[f], c.content);
            else
                dir.remove(files[f]);
            RecordingSink sink;
            Catalogue catalogue;
            ASSERT_TRUE(catalogue.load(dir.path(), sink).loaded);
            EXPECT_TRUE(sink.shown.empty());
            const LineDrawing *drawings[] = {&catalogue.milkyWay(), &catalogue.constellationBoundaries(),
                                             &catalogue.constellationPictures()};
            for (std::size_t other = 0; other < 3; ++other) {
                const LineDrawing &d = *drawings[other];
                const std::size_t expected = other == f ? c.points : 10 + other;
                ASSERT_EQ(d.points.size(), expected) << files[other];
                if (expected > 0) {
                    EXPECT_EQ(static_cast<unsigned char>(d.header[265]), 265 % 256);
                    const LinePoint lastPoint = d.points.back();
                    const int v = static_cast<int>((expected - 1) % 10000);
                    EXPECT_EQ(lastPoint.x, v);
                    EXPECT_EQ(lastPoint.y, -v);
                    EXPECT_EQ(lastPoint.z, 3 * v);
                }
            }
        }
    }
}

}  // namespace
