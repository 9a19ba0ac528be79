// The shipped catalogue as the loader reads it: the facts a user would
// notice. Positions and types are checked against the public source data
// beside the project where it is present.
#include "catalogue/Catalogue.h"
#include "common/Cp932.h"

#include "catalogue_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>

using namespace nocturva;
using namespace nocturva::testing_support;

namespace {

constexpr double kPi = std::numbers::pi;

const std::filesystem::path kDataDir = NOCTURVA_TEST_DATA_DIR;
const std::filesystem::path kSourceDir = NOCTURVA_SHARED_DATA_DIR;

struct RaDec {
    double ra, dec;   // degrees
};

RaDec raDecOf(const UnitVec16 &v)
{
    const double x = v.x, y = v.y, z = v.z;
    double ra = std::atan2(y, x) * 180 / kPi;
    if (ra < 0)
        ra += 360;
    return {ra, std::atan2(z, std::hypot(x, y)) * 180 / kPi};
}

double separationDegrees(RaDec a, RaDec b)
{
    const double r = kPi / 180;
    const double c = std::sin(a.dec * r) * std::sin(b.dec * r) +
                     std::cos(a.dec * r) * std::cos(b.dec * r) * std::cos((a.ra - b.ra) * r);
    return std::acos(std::clamp(c, -1.0, 1.0)) / r;
}

std::string readText(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped catalogue, loaded once for all tests here.
class ShippedCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!std::filesystem::exists(kDataDir / "STARXYZ.DAT"))
            return;
        catalogue_ = new Catalogue;
        sink_ = new RecordingSink;
        result_ = catalogue_->load(kDataDir, *sink_);
    }
    static void TearDownTestSuite()
    {
        delete catalogue_;
        delete sink_;
        catalogue_ = nullptr;
        sink_ = nullptr;
    }
    void SetUp() override
    {
        if (!catalogue_)
            GTEST_SKIP() << "the generated catalogue files are not in " << kDataDir;
        ASSERT_TRUE(result_.loaded);
    }

    static std::size_t constellationNumber(std::string_view abbreviation)
    {
        const auto list = catalogue_->constellations();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (fieldText(list[i].abbreviation) == abbreviation)
                return i + 1;
        return 0;
    }

    static Catalogue *catalogue_;
    static RecordingSink *sink_;
    static LoadResult result_;
};

Catalogue *ShippedCatalogue::catalogue_ = nullptr;
RecordingSink *ShippedCatalogue::sink_ = nullptr;
LoadResult ShippedCatalogue::result_;

TEST_F(ShippedCatalogue, LoadsSilently)
{
    EXPECT_TRUE(sink_->shown.empty());
    EXPECT_EQ(result_.exitCode, 0);
    EXPECT_GT(catalogue_->milkyWay().points.size(), 100u);
    EXPECT_GT(catalogue_->constellationBoundaries().points.size(), 100u);
}

TEST_F(ShippedCatalogue, SiriusIsTheBrightestStar)
{
    const auto stars = catalogue_->stars();
    const auto brightest = std::min_element(stars.begin(), stars.end(),
                                            [](const StarRecord &a, const StarRecord &b) { return a.mag10 < b.mag10; });
    const StarRecord sirius = *brightest;
    EXPECT_EQ(sirius.ybNumber, 2491);
    EXPECT_EQ(sirius.mag10, -15);   // V = -1.46
    EXPECT_EQ(sirius.colorClass, 0);   // A1V: white
    EXPECT_EQ(sirius.bayer, 1);   // alpha
    EXPECT_EQ(sirius.constellation, static_cast<int>(constellationNumber("CMa")));
    // J2000: 6h 45m 08.9s, -16 deg 42' 58".
    EXPECT_LT(separationDegrees(raDecOf(sirius.dir), {101.2871, -16.7161}), 0.01);

    // Its proper name points at it.
    const std::size_t index = static_cast<std::size_t>(brightest - stars.begin());
    bool named = false;
    for (const StarNameRecord &name : catalogue_->starNames())
        if (cp932ToUtf8(fieldText(name.name)) == "シリウス")
            named = name.starIndex == static_cast<int>(index);
    EXPECT_TRUE(named);
}

TEST_F(ShippedCatalogue, PolarisIsWithinADegreeOfThePole)
{
    const auto stars = catalogue_->stars();
    const auto polaris = std::find_if(stars.begin(), stars.end(), [](const StarRecord &s) { return s.ybNumber == 424; });
    ASSERT_NE(polaris, stars.end());
    EXPECT_LT(90 - raDecOf(polaris->dir).dec, 1.0);
    EXPECT_EQ(polaris->constellation, static_cast<int>(constellationNumber("UMi")));
}

// A ray from the point to the north celestial pole along its meridian
// crosses a ring an odd number of times when the point is inside; a ring
// round the north pole turns the answer over.
bool insideRing(RaDec p, const std::vector<RaDec> &ring)
{
    int crossings = 0;
    double turn = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const double a = std::fmod(ring[i].ra - p.ra + 540.0, 360.0) - 180;
        const double step = std::fmod(ring[i + 1].ra - ring[i].ra + 540.0, 360.0) - 180;
        const double b = a + step;
        turn += step;
        if ((a < 0) != (b < 0) && std::abs(step) < 180) {
            const double t = -a / step;
            if (ring[i].dec + (ring[i + 1].dec - ring[i].dec) * t > p.dec)
                ++crossings;
        }
    }
    const bool aroundNorthPole = std::abs(turn) > 180 && ring[0].dec > 0;
    return (crossings % 2 == 1) != aroundNorthPole;
}

// The boundary rings of the constellations, by abbreviation, from the
// d3-celestial polygons ([[[lon, lat], ...], ...] per feature).
std::map<std::string, std::vector<std::vector<RaDec>>> boundaryRings(const std::string &json)
{
    std::map<std::string, std::vector<std::vector<RaDec>>> rings;
    const std::regex feature(R"re("id":"(\w+)")re");
    for (std::sregex_iterator it(json.begin(), json.end(), feature), end; it != end; ++it) {
        const std::string id = (*it)[1];
        std::size_t pos = json.find("\"coordinates\":", static_cast<std::size_t>(it->position()));
        if (pos == std::string::npos)
            break;
        pos = json.find('[', pos) + 1;   // the polygon
        while (json[pos] == '[' || json[pos] == ',') {
            if (json[pos] == ',') {
                ++pos;
                continue;
            }
            ++pos;   // a ring
            std::vector<RaDec> ring;
            while (json[pos] == '[' || json[pos] == ',') {
                if (json[pos] == ',') {
                    ++pos;
                    continue;
                }
                char *next = nullptr;
                const double lon = std::strtod(json.c_str() + pos + 1, &next);
                const double lat = std::strtod(next + 1, &next);
                ring.push_back({std::fmod(lon + 360, 360.0), lat});
                pos = static_cast<std::size_t>(next - json.c_str()) + 1;   // past ']'
            }
            ++pos;   // past the ring's ']'
            rings[id].push_back(std::move(ring));
        }
    }
    return rings;
}

TEST_F(ShippedCatalogue, EveryConstellationHasANameAFigureAndItsLabelInside)
{
    const auto constellations = catalogue_->constellations();
    const auto stars = catalogue_->stars();
    const auto lines = catalogue_->constellationLines();

    std::set<int> withFigure;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] < 0 || lines[i + 1] < 0)
            continue;
        ASSERT_LT(static_cast<std::size_t>(lines[i + 1]), stars.size());
        withFigure.insert(stars[lines[i]].constellation);
        withFigure.insert(stars[lines[i + 1]].constellation);
    }

    std::map<std::string, std::vector<std::vector<RaDec>>> rings;
    const std::filesystem::path bounds = kSourceDir / "d3-celestial-constellations.bounds.json";
    if (std::filesystem::exists(bounds)) {
        rings = boundaryRings(readText(bounds));
        EXPECT_EQ(rings.size(), 88u);
    }

    std::set<std::string> abbreviations;
    for (std::size_t n = 1; n <= constellations.size(); ++n) {
        const ConstellationRecord c = constellations[n - 1];
        const std::string abbreviation(fieldText(c.abbreviation));
        SCOPED_TRACE(abbreviation);
        const std::string japanese = cp932ToUtf8(fieldText(c.japaneseName));
        EXPECT_FALSE(japanese.empty());
        EXPECT_EQ(japanese.find("座"), std::string::npos);
        EXPECT_EQ(japanese.find("\xEF\xBF\xBD"), std::string::npos);   // no undecodable bytes
        EXPECT_FALSE(fieldText(c.latinName).empty());
        EXPECT_EQ(abbreviation.size(), 3u);
        abbreviations.insert(abbreviation);
        EXPECT_TRUE(withFigure.count(static_cast<int>(n)));
        if (!rings.empty()) {
            // Inside its own boundary, and so inside no other.
            ASSERT_TRUE(rings.count(abbreviation));
            const RaDec label = raDecOf(c.labelDir);
            std::vector<std::string> containing;
            for (const auto &[id, polygons] : rings)
                if (std::any_of(polygons.begin(), polygons.end(),
                                [&](const std::vector<RaDec> &ring) { return insideRing(label, ring); }))
                    containing.push_back(id);
            EXPECT_EQ(containing, std::vector<std::string>{abbreviation}) << label.ra << " " << label.dec;
        }
    }
    EXPECT_EQ(abbreviations.size(), 88u);
    EXPECT_EQ(cp932ToUtf8(fieldText(constellations[constellationNumber("Ori") - 1].japaneseName)), "オリオン");
}

TEST_F(ShippedCatalogue, EveryStarBelongsToTheConstellationThatContainsIt)
{
    const auto stars = catalogue_->stars();
    const std::filesystem::path bounds = kSourceDir / "d3-celestial-constellations.bounds.json";
    std::map<std::string, std::vector<std::vector<RaDec>>> rings;
    if (std::filesystem::exists(bounds))
        rings = boundaryRings(readText(bounds));
    const auto constellations = catalogue_->constellations();
    int outside = 0;
    for (const StarRecord &star : stars) {
        SCOPED_TRACE(star.ybNumber);
        ASSERT_GE(star.constellation, 1);
        ASSERT_LE(star.constellation, 88);
        // A designated star keeps its designation's constellation; the others
        // lie inside the boundary of theirs.
        if (rings.empty() || star.bayer != 0 || star.flamsteed != 0)
            continue;
        const std::string abbreviation(fieldText(constellations[static_cast<std::size_t>(star.constellation - 1)].abbreviation));
        const RaDec at = raDecOf(star.dir);
        const auto &polygons = rings[abbreviation];
        if (std::none_of(polygons.begin(), polygons.end(), [&](const std::vector<RaDec> &ring) { return insideRing(at, ring); })) {
            ++outside;
            ADD_FAILURE() << "HR " << star.ybNumber << " at " << at.ra << " " << at.dec << " is not in " << abbreviation;
        }
    }
    EXPECT_EQ(outside, 0);

    // Stars without a designation, and Betelgeuse with its own.
    const auto constellationOf = [&](int hr) {
        const auto s = std::find_if(stars.begin(), stars.end(), [&](const StarRecord &r) { return r.ybNumber == hr; });
        return s == stars.end() ? std::string() : std::string(fieldText(constellations[static_cast<std::size_t>(s->constellation - 1)].abbreviation));
    };
    EXPECT_EQ(constellationOf(1), "And");
    EXPECT_EQ(constellationOf(6), "Phe");
    EXPECT_EQ(constellationOf(2061), "Ori");
}

// Symbols: 1 open cluster (and asterism), 2 globular cluster, 3 planetary
// nebula, 4 diffuse nebula, 5 galaxy.
int symbolOfSourceType(const std::string &type)
{
    static const std::map<std::string, int> symbols = {
        {"oc", 1}, {"pos", 1}, {"gc", 2}, {"pn", 3}, {"snr", 4}, {"sfr", 4}, {"rn", 4},
        {"en", 4}, {"bn", 4}, {"s", 5}, {"e", 5}, {"i", 5}, {"s0", 5}, {"sd", 5}, {"g", 5},
    };
    const auto it = symbols.find(type);
    return it == symbols.end() ? 0 : it->second;
}

TEST_F(ShippedCatalogue, AllMessierObjectsWithTheirTypes)
{
    std::map<int, const DeepSkyRecord *> messier;
    for (const DeepSkyRecord &d : catalogue_->deepSky()) {
        const std::string common(fieldText(d.commonName));
        std::smatch m;
        if (std::regex_search(common, m, std::regex("^M([0-9]+)( |$)"))) {
            const int number = std::stoi(m[1]);
            EXPECT_FALSE(messier.count(number)) << "M" << number << " twice";
            messier[number] = &d;
        }
    }
    for (int n = 1; n <= 110; ++n)
        EXPECT_TRUE(messier.count(n)) << "M" << n << " missing";

    const std::filesystem::path source = kSourceDir / "d3-celestial-messier.json";
    if (!std::filesystem::exists(source))
        return;
    const std::string json = readText(source);
    const std::regex entry(R"re("id":"M(\d+)","properties":\{[^}]*"type":"(\w+)"[^}]*\},"geometry":\{"type":"Point","coordinates":\[([-0-9.]+),([-0-9.]+)\])re");
    int compared = 0;
    for (std::sregex_iterator it(json.begin(), json.end(), entry), end; it != end; ++it) {
        const int number = std::stoi((*it)[1]);
        if (!messier.count(number))
            continue;
        SCOPED_TRACE(testing::Message() << "M" << number << " " << (*it)[2]);
        const DeepSkyRecord d = *messier[number];
        EXPECT_EQ(d.type, symbolOfSourceType((*it)[2]));
        const RaDec where{std::fmod(std::stod((*it)[3]) + 360, 360.0), std::stod((*it)[4])};
        EXPECT_LT(separationDegrees(raDecOf(d.dir), where), 0.01);
        ++compared;
    }
    EXPECT_EQ(compared, 110);
}

}  // namespace
