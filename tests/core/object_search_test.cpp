// Finding objects: the search lists, the matching rule of a selected text,
// the turn of the view with the horizon rule, star designations, the typed
// narrowing of a list and the lines of the solar-system position list.
#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "common/Cp932.h"
#include "common/SearchText.h"
#include "sky/ObjectSearch.h"
#include "sky/PositionList.h"
#include "sky/Projection.h"
#include "sky/SkyState.h"
#include "sky/StarDesignation.h"
#include "sky/ViewSetup.h"

#include "catalogue_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

using namespace nocturva;
using nocturva::testing_support::RecordingSink;

namespace {

const std::filesystem::path kDataDir = NOCTURVA_TEST_DATA_DIR;

std::string sjis(const char *utf8)
{
    return utf8ToCp932(utf8);
}

// The shipped catalogue with the sky of one evening at the default site
// (Saga, 33 deg N), loaded once.
class SearchSky : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        catalogue_ = std::make_unique<Catalogue>();
        RecordingSink sink;
        loaded_ = catalogue_->load(kDataDir, sink).loaded;
    }
    static void TearDownTestSuite() { catalogue_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(loaded_) << "the shipped catalogue in " << kDataDir;
        settings_.time = {"2026", "1", "15", "21", "0"};
        rebuild();
    }

    // The projection and the sky state for the settings as they are now.
    void rebuild()
    {
        projection_.scaleTable = catalogue_->scaleTable().data();
        projection_.screenWidth = 800;
        projection_.screenHeight = 600;
        applySettings(projection_, settings_);
        projection_.BuildProjection();
        UpdateSkyState(projection_, *catalogue_, state_);
    }

    static int constellationIndex(const char *abbreviation)
    {
        const auto list = catalogue_->constellations();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (fieldText(list[i].abbreviation) == abbreviation)
                return static_cast<int>(i);
        return -1;
    }

    static int starWithNumber(int hr)
    {
        const auto stars = catalogue_->stars();
        for (std::size_t i = 0; i < stars.size(); ++i)
            if (stars[i].ybNumber == hr)
                return static_cast<int>(i);
        return -1;
    }

    static std::vector<std::string> texts(const std::vector<SearchEntry> &entries)
    {
        std::vector<std::string> out;
        for (const SearchEntry &e : entries)
            out.push_back(e.text);
        return out;
    }

    static std::unique_ptr<Catalogue> catalogue_;
    static bool loaded_;
    Settings settings_;
    Projection projection_;
    SkyState state_;
};

std::unique_ptr<Catalogue> SearchSky::catalogue_;
bool SearchSky::loaded_ = false;

TEST(SearchMatching, CountsADoubleByteCharacterAsOneAndIgnoresOnlyLatinCase)
{
    struct Case {
        const char *entry;
        const char *selection;
        bool matches;
    };
    const Case cases[] = {
        {"オリオン", "オリオン", true},
        {"オリオン", "オリ", true},
        {"オリオン", "", true},
        {"オリ", "オリオン", false},            // the entry ends first
        {"NGC 224: M31", "ngc 224: m", true},  // Latin letters in either case
        // ア is 0x83 0x41 and ヂ 0x83 0x61: the second byte of a double-byte
        // character is no Latin letter and its case is never folded.
        {"ヂ", "ア", false},
        {"アンドロメダ", "ヂ", false},
        // A half-width katakana (one byte) is no double-byte character.
        {"ｱ", "ア", false},
        {"アルファ", "アルフ", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(selectionMatches(sjis(c.entry), sjis(c.selection)), c.matches)
            << c.entry << " / " << c.selection;
    // A selection cut inside a double-byte character matches nothing.
    EXPECT_FALSE(selectionMatches(sjis("オリオン"), sjis("オ").substr(0, 1)));
}

TEST_F(SearchSky, ListsEachCategoryInCatalogueOrderWithItsTexts)
{
    const auto constellations = searchList(*catalogue_, projection_, SearchCategory::Constellations, false);
    ASSERT_EQ(constellations.size(), 88u);
    EXPECT_EQ(constellations.front().text, sjis("アンドロメダ"));
    EXPECT_EQ(constellations.back().text, sjis("こぎつね"));

    const auto bodies = searchList(*catalogue_, projection_, SearchCategory::SolarSystem, false);
    ASSERT_EQ(bodies.size(), 11u);  // the Earth's slot too
    EXPECT_EQ(bodies[0].text, sjis("太陽"));
    EXPECT_EQ(bodies[4].text, sjis("地球"));
    EXPECT_EQ(bodies[10].text, sjis("冥王星"));

    const auto stars = searchList(*catalogue_, projection_, SearchCategory::Stars, false);
    ASSERT_EQ(stars.size(), 28u);
    EXPECT_EQ(stars[0].text, sjis("シリウス"));

    // Only visible comets, in list order, by name1: hide the second one.
    ASSERT_GE(catalogue_->comets().size(), 3u);
    const CometRecord second = catalogue_->comets()[1].record;
    CometRecord hidden = second;
    hidden.visible = 0;
    catalogue_->replaceComet(1, hidden);
    std::vector<std::string> visibleComets;
    for (const CometEntry &c : catalogue_->comets())
        if (c.record.visible == 1)
            visibleComets.emplace_back(fieldText(c.record.name1));
    ASSERT_FALSE(visibleComets.empty());
    ASSERT_LT(visibleComets.size(), catalogue_->comets().size()) << "the shipped list should hold a hidden comet";
    EXPECT_EQ(texts(searchList(*catalogue_, projection_, SearchCategory::Comets, false)), visibleComets);
    EXPECT_FALSE(findEntry(*catalogue_, SearchCategory::Comets, std::string(fieldText(second.name1))));
    catalogue_->replaceComet(1, second);
}

TEST_F(SearchSky, DeepSkyLineIsTheDesignationRightAlignedInEightThenTheName)
{
    const auto list = searchList(*catalogue_, projection_, SearchCategory::DeepSky, false);
    ASSERT_EQ(list.size(), 234u);
    EXPECT_EQ(list[0].text, sjis("NGC 1952: M1 かに星雲"));
    bool sawM31 = false;
    for (const SearchEntry &e : list) {
        const DeepSkyRecord &d = catalogue_->deepSky()[static_cast<std::size_t>(e.index)];
        const std::string ngc(fieldText(d.ngcName));
        EXPECT_EQ(e.text, std::string(ngc.size() < 8 ? 8 - ngc.size() : 0, ' ') + ngc + ": " +
                              std::string(fieldText(d.commonName)));
        if (ngc == "NGC 224") {
            EXPECT_EQ(e.text, sjis(" NGC 224: M31 アンドロメダ銀河"));
            sawM31 = true;
        }
    }
    EXPECT_TRUE(sawM31);
}

TEST_F(SearchSky, ObservableFilterDropsWhatIsBelowTheHorizon)
{
    const auto all = searchList(*catalogue_, projection_, SearchCategory::Constellations, false);
    const auto observable = searchList(*catalogue_, projection_, SearchCategory::Constellations, true);
    EXPECT_EQ(all.size(), 88u);
    // From 33 degrees north the octant (around the south pole) never rises
    // and the Little Bear never sets.
    const auto has = [](const std::vector<SearchEntry> &list, const char *name) {
        return std::any_of(list.begin(), list.end(), [&](const SearchEntry &e) { return e.text == sjis(name); });
    };
    EXPECT_FALSE(has(observable, "はちぶんぎ"));
    EXPECT_TRUE(has(all, "はちぶんぎ"));
    EXPECT_TRUE(has(observable, "こぐま"));
    EXPECT_GT(observable.size(), 20u);
    EXPECT_LT(observable.size(), 70u);
    // The kept ones are exactly those whose label is not below the horizon,
    // in catalogue order.
    std::vector<std::string> expected;
    for (const SearchEntry &e : all) {
        const HorizontalDegrees h =
            horizontalOfDate(projection_, entryDirectionOfDate(*catalogue_, projection_, e));
        if (h.altitude >= -0.01)
            expected.push_back(e.text);
        else
            EXPECT_LT(h.altitude, 0) << e.text;
    }
    EXPECT_EQ(texts(observable), expected);
    // Bodies below the horizon go too: the Sun at nine in the evening.
    const auto bodies = searchList(*catalogue_, projection_, SearchCategory::SolarSystem, true);
    EXPECT_FALSE(has(bodies, "太陽"));
}

TEST_F(SearchSky, FindsTheWholeNameBeforeALongerOneThatBeginsWithIt)
{
    struct Case {
        SearchCategory category;
        const char *selection;
        int expectedIndex;  // -1: nothing
    };
    const Case cases[] = {
        // へびつかい (Oph) comes before へび (Ser), やまねこ before や, ほうおう before ほ.
        {SearchCategory::Constellations, "へび", constellationIndex("Ser")},
        {SearchCategory::Constellations, "や", constellationIndex("Sge")},
        {SearchCategory::Constellations, "ほ", constellationIndex("Vel")},
        {SearchCategory::Constellations, "へびつ", constellationIndex("Oph")},  // a beginning
        {SearchCategory::Constellations, "", 0},                                 // empty: the first entry
        {SearchCategory::Constellations, "ぺがさす", -1},
        {SearchCategory::SolarSystem, "火星", 5},
        {SearchCategory::DeepSky, " ngc 224", -2},  // checked below by its text
        {SearchCategory::Stars, "ベテルギウス", 9},
    };
    for (const Case &c : cases) {
        const auto found = findEntry(*catalogue_, c.category, sjis(c.selection));
        if (c.expectedIndex == -1) {
            EXPECT_FALSE(found) << c.selection;
            continue;
        }
        ASSERT_TRUE(found) << c.selection;
        if (c.expectedIndex >= 0) {
            EXPECT_EQ(found->index, c.expectedIndex) << c.selection;
        } else {
            EXPECT_EQ(found->text, sjis(" NGC 224: M31 アンドロメダ銀河"));
        }
    }
    // A selection longer than the limit is cut at a character, never inside one.
    std::string longText = sjis("アンドロメダ") + std::string(200, 'x');
    EXPECT_FALSE(findEntry(*catalogue_, SearchCategory::Constellations, longText));
}

// After the search the found object stands at the centre of the view.
TEST_F(SearchSky, FoundObjectsProjectToTheViewCentre)
{
    const struct {
        SearchCategory category;
        const char *text;
    } cases[] = {
        {SearchCategory::SolarSystem, "火星"},
        {SearchCategory::SolarSystem, "月"},
        {SearchCategory::DeepSky, " NGC 224: M31 アンドロメダ銀河"},
        {SearchCategory::Stars, "ベテルギウス"},
        {SearchCategory::Constellations, "オリオン"},
    };
    for (const auto &c : cases) {
        settings_.view.horizonAuto = 1;
        rebuild();
        const auto entry = findEntry(*catalogue_, c.category, sjis(c.text));
        ASSERT_TRUE(entry) << c.text;
        const FixedVec dir = entryDirectionOfDate(*catalogue_, projection_, *entry);
        ASSERT_TRUE(turnViewTo(settings_, horizontalOfDate(projection_, dir), nullptr));
        rebuild();
        int x = 0;
        int y = 0;
        ASSERT_EQ(projection_.ProjectEquatorial(dir.x, dir.y, dir.z, x, y), kProjected) << c.text;
        // Whole arc-minutes at the default field are under two pixels.
        EXPECT_LE(std::abs(x - 400), 2) << c.text;
        EXPECT_LE(std::abs(y - 300), 2) << c.text;
    }
}

TEST(SearchView, CentreIsStoredAsFlooredDegreesAndMinutes)
{
    struct Case {
        double azimuth, altitude;
        const char *azDeg, *azMin, *altDeg, *altMin;
    };
    const Case cases[] = {
        {123.456, -0.5, "123", "27", "-1", "30"},
        {359.999, 45.9999, "359", "59", "45", "59"},
        {0.25, -89.99, "0", "15", "-90", "0"},
    };
    for (const Case &c : cases) {
        Settings s;
        s.view.horizon = 0;
        ASSERT_TRUE(turnViewTo(s, {c.azimuth, c.altitude}, nullptr));
        EXPECT_EQ(s.display.azimuthDegrees, c.azDeg);
        EXPECT_EQ(s.display.azimuthMinutes, c.azMin);
        EXPECT_EQ(s.display.altitudeDegrees, c.altDeg);
        EXPECT_EQ(s.display.altitudeMinutes, c.altMin);
    }
}

TEST(SearchView, HorizonRuleAsksSwitchesAndFillsAgain)
{
    struct Case {
        const char *name;
        int horizon, paint, autoSwitch;
        double altitude;
        bool answer;
        bool asked, turned;
        int paintAfter;
    };
    const Case cases[] = {
        {"below a filled ground: asked, yes draws a line", 1, 1, 0, -10, true, true, true, 0},
        {"below a filled ground: asked, no changes nothing", 1, 1, 0, -10, false, true, false, 1},
        {"below with automatic switching: a line without asking", 1, 1, 1, -10, false, false, true, 0},
        {"below without a horizon: nothing asked", 0, 1, 0, -10, false, false, true, 1},
        {"below a line already: nothing asked", 1, 0, 0, -10, false, false, true, 0},
        {"above with automatic switching: filled again", 1, 0, 1, 10, false, false, true, 1},
        {"above without automatic switching: stays a line", 1, 0, 0, 10, false, false, true, 0},
    };
    for (const Case &c : cases) {
        Settings s;
        s.view.horizon = c.horizon;
        s.view.horizonPaint = c.paint;
        s.view.horizonAuto = c.autoSwitch;
        const DisplaySettings before = s.display;
        bool asked = false;
        const bool turned = turnViewTo(s, {100, c.altitude}, [&] {
            asked = true;
            return c.answer;
        });
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(turned, c.turned) << c.name;
        EXPECT_EQ(s.view.horizonPaint, c.paintAfter) << c.name;
        if (c.turned)
            EXPECT_EQ(s.display.azimuthDegrees, "100") << c.name;
        else
            EXPECT_EQ(s.display, before) << c.name;
    }
}

TEST_F(SearchSky, DesignationsOfBetelgeuse)
{
    const int betelgeuse = starWithNumber(2061);
    ASSERT_GE(betelgeuse, 0);
    for (const char *text : {"α Ori", "alf Ori", "Alpha ori", "ALP ORI", "αOri", "α Orion", "オリオン座α",
                             "おりおん座 α", "Ori α", "58 Ori", "58ori", "５８　Ｏｒｉ", "HR 2061", "hr2061",
                             "YB 2061", "BS 2061", "ベテルギウス", "べてるぎうす", "ﾍﾞﾃﾙｷﾞｳｽ", " ベテルギウス "}) {
        const auto found = findStarByDesignation(*catalogue_, text);
        ASSERT_TRUE(found) << text;
        EXPECT_EQ(*found, betelgeuse) << text;
    }
    EXPECT_EQ(starDesignationText(*catalogue_, betelgeuse), "α Ori  58 Ori  HR 2061  ベテルギウス");
}

TEST_F(SearchSky, DesignationsOfOtherStarsAndTextsThatNameNone)
{
    struct Case {
        const char *text;
        int hr;  // 0: no star
    };
    const Case cases[] = {
        {"β Ori", 1713},        // Rigel
        {"α CMa", 2491},        // Sirius
        {"σ Sco", 6084},
        {"ω Sco", 0},           // no such letter in the catalogue's Scorpius? checked below
        {"α Cen", 5459},        // of α¹ and α² the brighter
        {"α2 Cen", 5460},
        {"61 Cyg", 8085},
        {"Alpha Canis Majoris", 2491},
        {"gamma ursae minoris", 5735},  // Pherkad
        {"ε Ursa Major", 4905},          // Alioth, by the Latin name
        {"HR 0", 0},
        {"HR 99999", 0},
        {"Ori", 0},
        {"α", 0},
        {"α Xyz", 0},
        {"", 0},
        {"zz Ori", 0},
    };
    for (const Case &c : cases) {
        const auto found = findStarByDesignation(*catalogue_, c.text);
        if (std::string(c.text) == "ω Sco") {
            // Whatever the catalogue holds, a found star has that letter there.
            if (found) {
                const StarRecord &s = catalogue_->stars()[static_cast<std::size_t>(*found)];
                EXPECT_EQ(s.bayer, 24);
                EXPECT_EQ(s.constellation, constellationIndex("Sco") + 1);
            }
            continue;
        }
        if (c.hr == 0) {
            EXPECT_FALSE(found) << c.text;
            continue;
        }
        ASSERT_TRUE(found) << c.text;
        EXPECT_EQ(catalogue_->stars()[static_cast<std::size_t>(*found)].ybNumber, c.hr) << c.text;
    }
}

// Whatever is typed or pasted: invalid or cut UTF-8, control bytes, very
// long text. Nothing is found by accident and nothing breaks.
TEST_F(SearchSky, BadTypedTextFindsNothing)
{
    const std::string cases[] = {
        std::string("\xFF\xFE\x80"), std::string("\xE3\x81"), std::string("α\xCE"), std::string(1, '\0'),
        std::string("HR \xEF\xBC"), std::string(100000, 'a'), std::string(60, 'x') + "α Ori",
    };
    for (const std::string &text : cases) {
        EXPECT_FALSE(findStarByDesignation(*catalogue_, text)) << text.size();
        for (const SearchEntry &e : categoryEntries(*catalogue_, SearchCategory::Stars))
            EXPECT_FALSE(entryMatchesTyped(*catalogue_, e, text)) << text.size();
    }
    // Blanks around a designation do not matter, however many.
    EXPECT_TRUE(findStarByDesignation(*catalogue_, std::string(5000, ' ') + "α Ori" + std::string(5000, ' ')));
    // Cut sequences decode to the replacement character, never past the end.
    EXPECT_EQ(decodeUtf8("a\xE3\x81"), std::u32string(U"a\uFFFD"));
    EXPECT_EQ(encodeUtf8(decodeUtf8("ベテルギウス α")), "ベテルギウス α");
}

TEST(SearchNarrowing, KanaCaseWidthAndDotsDoNotMatter)
{
    struct Case {
        const char *entry;
        const char *typed;
        bool kept;
    };
    const Case cases[] = {
        {"ベテルギウス", "べてる", true},
        {"ベテルギウス", "ﾃﾙｷﾞ", true},
        {"ベテルギウス", "", true},
        {" NGC 224: M31 アンドロメダ銀河", "m31", true},
        {" NGC 224: M31 アンドロメダ銀河", "Ｍ３１", true},
        {" NGC 224: M31 アンドロメダ銀河", "ngc224", true},
        {" NGC 224: M31 アンドロメダ銀河", "銀河", true},
        {"リギル・ケンタウルス", "りぎるけんたうるす", true},
        {"アンドロメダ", "アンドロメダ座", false},
        {"おおいぬ", "オオイヌ", true},
        {"ベテルギウス", "リゲル", false},
        {"ヴェガ", "ｳﾞｪｶﾞ", true},
        {"パラス", "ﾊﾟﾗｽ", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(narrowingMatches(c.entry, c.typed), c.kept) << c.entry << " / " << c.typed;
}

TEST_F(SearchSky, TypedReadingsLatinNamesAndDesignationsKeepTheirEntries)
{
    struct Case {
        SearchCategory category;
        const char *typed;
        std::vector<const char *> kept;
    };
    const Case cases[] = {
        {SearchCategory::SolarSystem, "どせい", {"土星"}},
        {SearchCategory::SolarSystem, "saturn", {"土星"}},
        {SearchCategory::SolarSystem, "土星", {"土星"}},
        {SearchCategory::SolarSystem, "せい", {"水星", "金星", "火星", "木星", "土星", "天王星", "海王星", "冥王星"}},
        {SearchCategory::Constellations, "orion", {"オリオン"}},
        {SearchCategory::Constellations, "UMa", {"おおぐま"}},
        {SearchCategory::Comets, "halley", {"ハレー彗星"}},
        {SearchCategory::Stars, "Ori", {"リゲル", "ベテルギウス", "ベラトリックス"}},
        {SearchCategory::Stars, "hr 2061", {"ベテルギウス"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> kept;
        for (const SearchEntry &e : categoryEntries(*catalogue_, c.category))
            if (entryMatchesTyped(*catalogue_, e, c.typed))
                kept.push_back(cp932ToUtf8(e.text));
        EXPECT_EQ(kept, std::vector<std::string>(c.kept.begin(), c.kept.end())) << c.typed;
    }
}

TEST(PositionList, LinesInTheirFormats)
{
    // Directions from right ascension (hours) and declination (degrees),
    // truncated to the fixed-point unit as the sky update stores them.
    const auto dir = [](double hours, double degrees) {
        const double a = hours * 15 * 3.141592653589793 / 180;
        const double d = degrees * 3.141592653589793 / 180;
        return UnitVec16{static_cast<std::int16_t>(std::trunc(std::cos(d) * std::cos(a) * 32767)),
                         static_cast<std::int16_t>(std::trunc(std::cos(d) * std::sin(a) * 32767)),
                         static_cast<std::int16_t>(std::trunc(std::sin(d) * 32767))};
    };
    const std::string mars = sjis("火星");
    const std::string pad(40 - mars.size(), ' ');
    struct Case {
        const char *name;
        UnitVec16 dir;
        bool comet;
        std::string expected;
    };
    const Case cases[] = {
        {"south of the equator by half a degree keeps its sign", dir(6, -0.5), false,
         mars + pad + "    6h00.0m    -0\xDF" "30'"},
        {"north", dir(5.92, 7.4), false, mars + pad + "    5h55.2m    +7\xDF" "24'"},
        {"the last tenth of a minute before 24 h wraps to 0 h", dir(23.9999, 10), false,
         mars + pad + "    0h00.0m   +10\xDF" "00'"},
        {"minutes of arc that round to 60 carry into the degree", dir(12, -23.9999), false,
         mars + pad + "   12h00.0m   -24\xDF" "00'"},
        {"a comet has one more blank", dir(1.5, 45), true, mars + pad + "     1h30.0m   +45\xDF" "00'"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(positionLine(mars, c.dir, c.comet), c.expected) << c.name;
}

TEST_F(SearchSky, PositionListHasTheBodiesButTheEarthThenTheVisibleComets)
{
    const auto lines = positionLines(*catalogue_);
    std::size_t visible = 0;
    for (const CometEntry &c : catalogue_->comets())
        visible += c.record.visible == 1;
    ASSERT_EQ(lines.size(), 10 + visible);
    EXPECT_EQ(lines[0].substr(0, 4), sjis("太陽"));
    EXPECT_EQ(lines[4].substr(0, 4), sjis("火星"));  // after 月, 水星, 金星; no 地球
    for (const std::string &line : lines)
        EXPECT_EQ(line.find(sjis("地球")), std::string::npos);
}

}  // namespace
