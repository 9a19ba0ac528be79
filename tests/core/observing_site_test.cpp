// The observing-site record and LOCATION.CSV: the two codings of the
// hemisphere fields, separators, the name and row limits, the bytes written
// and the safe replacement of the file.
#include "catalogue/ObservingSite.h"
#include "catalogue/Settings.h"
#include "common/Cp932.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace nocturva;
using nocturva::test::TempDir;

namespace {

// Builds an expected record with both flags of each pair set from one argument: west is 1 - east
// and south is 1 - north, so exactly one flag of each pair is 1. The numbers are stored as decimal
// text, so lonD 135 becomes "135".
ObservingSite site(const char *name, int east, int lonD, int lonM, int north, int latD, int latM, const char *zone)
{
    ObservingSite s;
    s.name = name;
    s.east = east;
    s.west = 1 - east;
    s.longitudeDegrees = std::to_string(lonD);
    s.longitudeMinutes = std::to_string(lonM);
    s.north = north;
    s.south = 1 - north;
    s.latitudeDegrees = std::to_string(latD);
    s.latitudeMinutes = std::to_string(latM);
    s.timeZone = zone;
    return s;
}

// Concatenates piece the given number of times; zero or a negative count gives an empty string.
std::string repeat(const std::string &piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

}  // namespace

// The file codes the hemispheres differently from the record. Field 2 of 0 is east and any other
// value is west; field 5 of 1 is north and any other value is south. So "X,0,135,40,1,..." reads
// as east 1, north 1.
TEST(SiteList, ReadsEachLineAsTheFileTableSays)
{
    struct Case {
        const char *what;
        std::string bytes;  // CP932
        ObservingSite expected;
    };
    const ObservingSite x = site("X", 1, 135, 40, 1, 35, 20, "+9.0");
    // The zone is rewritten as %+.1lf, so "5.5" reads as "+5.5" and "+10" as "+10.0". A field that
    // does not parse reads as 0, which means east in field 2 but south in field 5.
    const Case cases[] = {
        {"plain row", "X,0,135,40,1,35,20,+9.0\r\n", x},
        {"line feed only, no final line end", "X,0,135,40,1,35,20,+9.0", x},
        {"runs of commas are one separator", ",X,,0,,,135,40,1,35,,20,+9.0,\r\n", x},
        {"extra fields are ignored", "X,0,135,40,1,35,20,+9.0,junk,more\n", x},
        {"field 2 of 5 is west", "X,5,135,40,1,35,20,+9.0\n", site("X", 0, 135, 40, 1, 35, 20, "+9.0")},
        {"field 2 of 1 is west", "X,1,74,0,1,40,43,-5.0\n", site("X", 0, 74, 0, 1, 40, 43, "-5.0")},
        {"field 5 of 0 is south", "X,0,151,13,0,33,52,+10.0\n", site("X", 1, 151, 13, 0, 33, 52, "+10.0")},
        {"field 5 of 2 is south", "X,0,151,13,2,33,52,+10\n", site("X", 1, 151, 13, 0, 33, 52, "+10.0")},
        {"numbers read as %d, the zone as %+.1lf", "X,0, 007,08abc,1,+9,-0,5.5\n",
         site("X", 1, 7, 8, 1, 9, 0, "+5.5")},
        {"text that does not parse reads as 0 (east, south)", "X,a,b,c,d,e,f,g\n",
         site("X", 1, 0, 0, 0, 0, 0, "+0.0")},
        {"Japanese name", utf8ToCp932("東京") + ",0,139,45,1,35,39,+9.0\r\n", site("東京", 1, 139, 45, 1, 35, 39, "+9.0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // With std::nullopt as the row limit, any number of rows is accepted.
        const SiteListRead read = parseSiteList(c.bytes, std::nullopt);
        EXPECT_EQ(read.error, SiteListError::None);
        // The ASSERT stops the case before index 0 is read when the size differs.
        ASSERT_EQ(read.sites.size(), 1u);
        EXPECT_EQ(read.sites[0], c.expected);
    }
}

TEST(SiteList, SkipsEmptyLinesAndLinesOfFewerThanEightFields)
{
    // Only A and B have eight non-empty fields. Runs of commas collapse, so ",,,,,,,," holds no
    // fields, and "   " has fewer than eight.
    const std::string bytes = "\r\n"
                              "A,0,1,2,1,3,4,+9.0\r\n"
                              "\n"
                              "short,0,1,2,1,3,4\r\n"
                              ",,,,,,,,\r\n"
                              "   \r\n"
                              "B,1,5,6,0,7,8,-3.0\r\n"
                              "\r\n";
    const SiteListRead read = parseSiteList(bytes, std::nullopt);
    EXPECT_EQ(read.error, SiteListError::None);
    ASSERT_EQ(read.sites.size(), 2u);
    EXPECT_EQ(read.sites[0].name, "A");
    EXPECT_EQ(read.sites[1].name, "B");
}

// The name limit counts CP932 bytes, not characters. Each kanji is two bytes, so 31 kanji plus 'a'
// is 63 bytes and passes, while 32 kanji is 64 bytes and fails.
TEST(SiteList, NameLimitOf63BytesAndRowLimitOfThePicker)
{
    const std::string row = ",0,1,2,1,3,4,+9.0\r\n";
    const std::string kanji = utf8ToCp932("観");  // two bytes
    struct Case {
        const char *what;
        std::string bytes;
        std::optional<std::size_t> maxRows;
        SiteListError error;
        std::size_t rows;
        // The 1-based line of the row that caused the error, or 0 when there is none.
        int line;
    };
    // kPickerMaxRows accepts 200 rows and rejects the 201st. Skipped blank lines do not count
    // toward it. When a long name sits on row 201, NameTooLong is reported rather than
    // TooManyRows.
    const Case cases[] = {
        {"63 ASCII bytes", std::string(63, 'a') + row, std::nullopt, SiteListError::None, 1, 0},
        {"64 ASCII bytes", "ok" + row + std::string(64, 'a') + row, std::nullopt, SiteListError::NameTooLong, 0, 2},
        {"31 kanji and one byte: 63", repeat(kanji, 31) + "a" + row, std::nullopt, SiteListError::None, 1, 0},
        {"32 kanji: 64", repeat(kanji, 32) + row, std::nullopt, SiteListError::NameTooLong, 0, 1},
        {"200 rows in the picker", repeat("a" + row, 200), kPickerMaxRows, SiteListError::None, 200, 0},
        {"201 rows in the picker", repeat("a" + row, 201), kPickerMaxRows, SiteListError::TooManyRows, 0, 201},
        {"skipped lines do not count", repeat("a" + row + "\r\n", 200), kPickerMaxRows, SiteListError::None, 200, 0},
        {"201 rows in the list editor", repeat("a" + row, 201), std::nullopt, SiteListError::None, 201, 0},
        {"a long name on row 201 is a long name", repeat("a" + row, 200) + std::string(64, 'a') + row,
         kPickerMaxRows, SiteListError::NameTooLong, 0, 201},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SiteListRead read = parseSiteList(c.bytes, c.maxRows);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.sites.size(), c.rows);  // no partial list on error
        EXPECT_EQ(read.line, c.line);
    }
}

TEST(SiteList, AFileInAnotherEncodingOrWithBinaryBytesStillReadsItsNumbers)
{
    // UTF-8 text read as Shift-JIS: the name is garbled, the row is kept and
    // written back byte for byte.
    const std::string utf8 = "東京,0,139,45,1,35,39,+9.0\r\n";
    const SiteListRead read = parseSiteList(utf8, kPickerMaxRows);
    EXPECT_EQ(read.error, SiteListError::None);
    ASSERT_EQ(read.sites.size(), 1u);
    EXPECT_FALSE(read.sites[0].name.empty());
    EXPECT_EQ(read.sites[0].longitudeDegrees, "139");
    EXPECT_EQ(read.sites[0].timeZone, "+9.0");
    // The garbled name keeps its raw bytes, so writing the list reproduces the input exactly, CRLF
    // included.
    EXPECT_EQ(formatSiteList(read.sites), utf8);

    // NUL and control bytes neither stop nor break the reading.
    const std::string binary = std::string("A\0B,0,1,2,1,3,4,+9.0\n\x01\x02\xff\xfe\n", 26) + "C,1,5,6,0,7,8,-1.0\n";
    const SiteListRead mixed = parseSiteList(binary, std::nullopt);
    EXPECT_EQ(mixed.error, SiteListError::None);
    ASSERT_EQ(mixed.sites.size(), 2u);
    EXPECT_EQ(mixed.sites[1].name, "C");
}

// Writing reverses the file coding. East writes 0 and anything else writes 1; north writes 1 and
// anything else writes 0. The number fields go through the same conversion as reading: "12.9abc"
// writes 12, "x" writes 0, and "9.25" writes "+9.2".
TEST(SiteList, WritesTheFileFormatWithCrLf)
{
    struct Case {
        const char *what;
        ObservingSite site;
        std::string line;  // CP932, without the line end
    };
    ObservingSite fresh;  // a new list row: no hemisphere chosen, number fields empty
    fresh.name = "新しい観測地";
    ObservingSite typed = site("Y", 1, 0, 0, 1, 0, 0, "");
    typed.longitudeDegrees = "12.9abc";
    typed.latitudeMinutes = "x";
    typed.timeZone = "9.25";
    const Case cases[] = {
        {"east and north", site("東京", 1, 139, 45, 1, 35, 39, "+9.0"), utf8ToCp932("東京") + ",0,139,45,1,35,39,+9.0"},
        {"west and south", site("リマ", 0, 77, 3, 0, 12, 3, "-5.0"), utf8ToCp932("リマ") + ",1,77,3,0,12,3,-5.0"},
        {"no hemisphere is west and south", fresh, utf8ToCp932("新しい観測地") + ",1,0,0,0,0,0,+0.0"},
        {"numbers converted as they are read", typed, "Y,0,12,0,1,0,0,+9.2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(siteLine(c.site), c.line);
    }
    // Every line ends in CRLF, the last one included; an empty list writes nothing.
    EXPECT_EQ(formatSiteList({cases[0].site, cases[1].site}), cases[0].line + "\r\n" + cases[1].line + "\r\n");
    EXPECT_EQ(formatSiteList({}), "");
}

TEST(SiteList, AFileWrittenAndReadBackIsEqual)
{
    TempDir dir;
    // Reads the LOCATION.CSV found in the test data directory given by the build.
    const std::filesystem::path shipped = std::filesystem::path(NOCTURVA_TEST_DATA_DIR) / "LOCATION.CSV";
    const SiteListRead original = readSiteList(shipped, std::nullopt);
    ASSERT_EQ(original.error, SiteListError::None);
    ASSERT_GT(original.sites.size(), 80u);

    ASSERT_TRUE(writeSiteList(dir / "LOCATION.CSV", original.sites));
    const SiteListRead again = readSiteList(dir / "LOCATION.CSV", std::nullopt);
    EXPECT_EQ(again.error, SiteListError::None);
    EXPECT_EQ(again.sites, original.sites);
    // The shipped file is already in the form the program writes.
    TempDir shippedCopy;
    std::filesystem::copy_file(shipped, shippedCopy / "LOCATION.CSV");
    // A byte comparison as well as the record comparison above. The absent .tmp file shows that
    // the temporary file is gone after a successful write.
    EXPECT_EQ(dir.read("LOCATION.CSV"), shippedCopy.read("LOCATION.CSV"));
    EXPECT_FALSE(std::filesystem::exists(dir / "LOCATION.CSV.tmp"));
}

TEST(SiteList, AFailedWriteKeepsTheOldFile)
{
    TempDir dir;
    dir.write("LOCATION.CSV", "A,0,1,2,1,3,4,+9.0\r\n");
    // The temporary file cannot be made where a directory stands.
    std::filesystem::create_directory(dir / "LOCATION.CSV.tmp");
    EXPECT_FALSE(writeSiteList(dir / "LOCATION.CSV", {site("B", 1, 5, 6, 1, 7, 8, "+1.0")}));
    EXPECT_EQ(dir.read("LOCATION.CSV"), "A,0,1,2,1,3,4,+9.0\r\n");

    // A missing parent directory makes the write fail, and reading a file that does not exist
    // reports CannotOpen.
    EXPECT_FALSE(writeSiteList(dir / "missing" / "LOCATION.CSV", {}));
    EXPECT_EQ(readSiteList(dir / "missing" / "LOCATION.CSV", std::nullopt).error, SiteListError::CannotOpen);
}

// A FIFO, a link to /dev/zero and a directory all report CannotOpen. Opening a FIFO with no writer
// would block, and /dev/zero never reaches an end of file.
TEST(SiteList, APipeOrADeviceIsRefusedWithoutBlocking)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "PIPE.CSV").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "ZERO.CSV");
    std::filesystem::create_directory(dir / "DIR.CSV");
    for (const char *name : {"PIPE.CSV", "ZERO.CSV", "DIR.CSV"})
        EXPECT_EQ(readSiteList(dir / name, std::nullopt).error, SiteListError::CannotOpen) << name;
}

// siteNameProblem returns a message for each name the file could not hold or read back: an empty
// name, one over 63 CP932 bytes, one containing the comma separator, or one with a character
// outside CP932.
TEST(SiteList, NamesThatWouldNotReadBackAreRefused)
{
    struct Case {
        std::string name;
        bool refused;
    };
    const Case cases[] = {
        {"佐賀", false},
        {std::string(63, 'a'), false},
        {std::string(64, 'a'), true},
        {repeat("観", 32), true},
        {"", true},
        {"New York, NY", true},
        {"Zürich", true},  // ü is not in CP932
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(siteNameProblem(c.name).has_value(), c.refused);
    }
    // Checks the exact message returned for an over-long name.
    EXPECT_EQ(*siteNameProblem(std::string(64, 'a')), "観測地名が長すぎます．");
}

TEST(ObservingSiteRecord, CurrentSiteToDialogRecordAndBack)
{
    // A default-constructed LocationSettings holds the default site. Its zone "+9" is kept as
    // stored, not reformatted to "+9.0".
    LocationSettings saga;  // the default site
    const ObservingSite shown = siteOf(saga);
    EXPECT_EQ(shown, site("佐賀", 1, 130, 18, 1, 33, 15, "+9"));

    LocationSettings lima;
    // storeSite turns the record's flag pairs into the single bools east and north; here east 0
    // and north 0 give false for both.
    storeSite(lima, site("リマ", 0, 77, 3, 0, 12, 3, "-5.0"));
    EXPECT_EQ(lima.name, "リマ");
    EXPECT_FALSE(lima.east);
    EXPECT_FALSE(lima.north);
    EXPECT_EQ(lima.longitudeDegrees, "77");
    EXPECT_EQ(lima.latitudeMinutes, "3");
    EXPECT_EQ(lima.timeZone, "-5.0");
    EXPECT_EQ(siteOf(lima), site("リマ", 0, 77, 3, 0, 12, 3, "-5.0"));

    // Neither flag of a pair set counts as west and south, as in the file.
    ObservingSite none = site("N", 1, 1, 1, 1, 1, 1, "+0.0");
    // All four flags are cleared. storeSite treats this like the file writer does, as west and
    // south, so both bools become false.
    none.east = none.west = none.north = none.south = 0;
    LocationSettings stored;
    storeSite(stored, none);
    EXPECT_FALSE(stored.east);
    EXPECT_FALSE(stored.north);
}
