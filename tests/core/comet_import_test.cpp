// Comets imported from the Minor Planet Center's one-line elements: the
// columns read, lines that are not elements counted, the angles carried to
// the equinox of perihelion, and the resulting sky positions against an
// independent two-body solution with ERFA's Earth and precession.
#include "catalogue/CometFile.h"
#include "catalogue/MpcCometElements.h"
#include "common/Cp932.h"
#include "sky/CometOrbit.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace nocturva;

namespace {

// Written by hand in the export layout: Hale-Bopp as Marsden's orbit,
// NEOWISE from JPL#30, 2I/Borisov (hyperbolic), a heading, a NEOWISE line
// cut short, and one with letters in q; blank lines between.
const std::string kFixture =
    "Comet elements for the season\r\n"
    "    CK95O010  1997 03 31.9600  0.914300  0.995300  130.5700  282.4700   89.4300  19970405  -2.0  4.0  "
    "C/1995 O1 (Hale-Bopp)                                    MPC 25623\r\n"
    "\r\n"
    "    CK20F030  2020 07  3.6789  0.294651  0.999178   37.2787   61.0104  128.9375  20200706  12.0  4.0  "
    "C/2020 F3 (NEOWISE)                                      MPEC 2020-P08\n"
    "    CK20F030  2020 07  3.6789  0.294651  0.999178   37.2787\n"
    "0002I         2019 12  8.5488  2.006548  3.356633  209.1247  308.1486   44.0522  20200110  16.0  2.0  "
    "2I/Borisov                                               MPEC 2020-A68\n"
    "    CK20F030  2020 07  3.6789  0.29x651  0.999178   37.2787   61.0104  128.9375  20200706  12.0  4.0  "
    "C/2020 F3 (NEOWISE)\n"
    "\n";

struct Published {
    const char *name1;
    const char *name2;
    int year, month;
    double day, q, e, argPeri, node, incl;  // J2000
};
const Published kPublished[] = {
    {"C/1995 O1 (Hale-Bopp)", "Hale-Bopp", 1997, 3, 31.96, 0.9143, 0.9953, 130.57, 282.47, 89.43},
    {"C/2020 F3 (NEOWISE)", "NEOWISE", 2020, 7, 3.6789, 0.294651, 0.999178, 37.2787, 61.0104, 128.9375},
    {"2I/Borisov", "", 2019, 12, 8.5488, 2.006548, 3.356633, 209.1247, 308.1486, 44.0522},
};

constexpr double kGauss = 0.01720209895;

// Heliocentric position, AU, ecliptic and equinox J2000, from the classic
// true-anomaly form of the two-body orbit (Newton on Kepler's equation).
void heliocentricJ2000(const Published &c, double dt, double out[3])
{
    double nu = 0, r = 0;
    if (c.e < 1) {
        const double a = c.q / (1 - c.e), m = kGauss / std::pow(a, 1.5) * dt;
        double E = m;
        for (int k = 0; k < 100; ++k)
            E -= (E - c.e * std::sin(E) - m) / (1 - c.e * std::cos(E));
        nu = 2 * std::atan(std::sqrt((1 + c.e) / (1 - c.e)) * std::tan(E / 2));
        r = a * (1 - c.e * std::cos(E));
    } else {
        const double a = c.q / (c.e - 1), m = kGauss / std::pow(a, 1.5) * dt;
        double H = std::asinh(m / c.e);
        for (int k = 0; k < 100; ++k)
            H -= (c.e * std::sinh(H) - H - m) / (c.e * std::cosh(H) - 1);
        nu = 2 * std::atan(std::sqrt((c.e + 1) / (c.e - 1)) * std::tanh(H / 2));
        r = a * (c.e * std::cosh(H) - 1);
    }
    const double O = c.node * ERFA_DD2R, i = c.incl * ERFA_DD2R, u = c.argPeri * ERFA_DD2R + nu;
    out[0] = r * (std::cos(O) * std::cos(u) - std::sin(O) * std::sin(u) * std::cos(i));
    out[1] = r * (std::sin(O) * std::cos(u) + std::cos(O) * std::sin(u) * std::cos(i));
    out[2] = r * std::sin(u) * std::sin(i);
}

double perihelionJd(const Published &c)
{
    double jd0 = 0, jd1 = 0;
    eraCal2jd(c.year, c.month, static_cast<int>(c.day), &jd0, &jd1);
    return jd0 + jd1 + (c.day - static_cast<int>(c.day));
}

}  // namespace

TEST(CometImport, ReadsTheCometsAndCountsTheOtherLines)
{
    const CometImport imported = parseMpcCometElements(kFixture);
    EXPECT_EQ(imported.skippedLines, 3);  // the heading, the short line, the bad q
    ASSERT_EQ(imported.comets.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const Published &p = kPublished[k];
        const CometRecord &r = imported.comets[k].record;
        EXPECT_EQ(imported.comets[k].designation, p.name1);
        EXPECT_EQ(fieldText(r.name1), p.name1);
        EXPECT_EQ(fieldText(r.name2), p.name2);
        EXPECT_EQ(fieldText(r.periYear), std::to_string(p.year));
        EXPECT_EQ(fieldText(r.periMonth), std::to_string(p.month));
        EXPECT_DOUBLE_EQ(std::stod(std::string(fieldText(r.periDay))), p.day);
        EXPECT_DOUBLE_EQ(std::stod(std::string(fieldText(r.q))), p.q);
        EXPECT_DOUBLE_EQ(std::stod(std::string(fieldText(r.ecc))), p.e);
        EXPECT_EQ(r.visible, 1);
        EXPECT_EQ(r.dir.x, 0);
        // The angles moved off their J2000 values, by well under a degree.
        const double node = std::stod(std::string(fieldText(r.node)));
        EXPECT_GT(std::abs(node - p.node), 0.001);
        EXPECT_LT(std::abs(node - p.node), 0.5);
    }
}

TEST(CometImport, BadLinesAreSkippedNeverRead)
{
    const std::string good(
        "    CK20F030  2020 07  3.6789  0.294651  0.999178   37.2787   61.0104  128.9375  20200706  12.0  4.0  "
        "C/2020 F3 (NEOWISE)");
    ASSERT_TRUE(parseMpcCometLine(good));
    auto with = [&](std::size_t at, std::string_view text) {
        std::string line = good;
        line.replace(at, text.size(), text);
        return line;
    };
    for (const std::string &line :
         {std::string(), good.substr(0, 78), with(19, "13"), with(19, "00"), with(22, " 0.5000"),
          with(22, "32.0000"), with(30, "-0.29465"), with(30, " 0.000000"), with(41, "-0.99917"),
          with(71, "181.0000"), with(61, "361.0104"), with(4, "Z"), with(0, "00x1"), with(18, "7"),
          with(41, "   nan  "), with(41, "1e999999"), with(14, "20 0"), std::string(200, '\xff'),
          std::string("\x82\xa0") + good}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parseMpcCometLine(line));
    }
    // A periodic comet by number only, no name columns: named from its number.
    const std::optional<ImportedComet> halley = parseMpcCometLine(
        "0001P         1986 02  9.4590  0.587100  0.967280  111.8660   58.8600  162.2420");
    ASSERT_TRUE(halley);
    EXPECT_EQ(fieldText(halley->record.name1), "0001P");
}

TEST(CometImport, NamesAreTheDesignationColumnsOnly)
{
    // A name that fills its 56 columns, the reference right after it.
    std::string line(
        "    CK20F030  2020 07  3.6789  0.294651  0.999178   37.2787   61.0104  128.9375  20200706  12.0  4.0  ");
    const std::string name = "C/2020 F3 (" + std::string(44, 'N') + ")";
    ASSERT_EQ(name.size(), 56u);
    line += name + " MPEC 2020-P08";
    const std::optional<ImportedComet> comet = parseMpcCometLine(line);
    ASSERT_TRUE(comet);
    EXPECT_EQ(fieldText(comet->record.name1), name);
    EXPECT_LE(fieldText(comet->record.name1).size(), 63u);
    EXPECT_EQ(fieldText(comet->record.name2), std::string(44, 'N'));
    // Text that is not UTF-8 is kept as question marks, never as broken CP932.
    line.replace(102, 9, "C/\xff\xfe F3 ");
    const std::optional<ImportedComet> odd = parseMpcCometLine(line);
    ASSERT_TRUE(odd);
    EXPECT_EQ(fieldText(odd->record.name1).substr(0, 6), "C/?? F");
}

// The importer carries the angles as the shipped COMET.DAT was made: the
// published J2000 elements of ../shared/data/comets.md give its stored texts.
TEST(CometImport, AnglesAreThoseOfTheShippedComets)
{
    const std::vector<CometRecord> shipped = readCometFile(std::string(NOCTURVA_TEST_DATA_DIR) + "/COMET.DAT");
    ASSERT_EQ(shipped.size(), 3u);
    struct Row {
        double jdPerihelion;
        OrbitAngles j2000;
    };
    const Row rows[] = {{2459034.1789, {128.93750, 61.01043, 37.27866}},
                        {2450539.46, {89.43, 282.47, 130.57}},
                        {2446470.959, {162.242, 58.860, 111.866}}};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const OrbitAngles date = precessOrbitAngles(rows[k].j2000, (rows[k].jdPerihelion - 2451545.0) / 36525);
        char text[32];
        std::snprintf(text, sizeof text, "%.5f", date.incl);
        EXPECT_EQ(fieldText(shipped[k].incl), text);
        std::snprintf(text, sizeof text, "%.5f", date.node);
        EXPECT_EQ(fieldText(shipped[k].node), text);
        std::snprintf(text, sizeof text, "%.5f", date.argPeri);
        EXPECT_EQ(fieldText(shipped[k].argPeri), text);
    }
    // No time, no change.
    const OrbitAngles same = precessOrbitAngles({89.43, 282.47, 130.57}, 0);
    EXPECT_NEAR(same.incl, 89.43, 1e-9);
    EXPECT_NEAR(same.node, 282.47, 1e-9);
    EXPECT_NEAR(same.argPeri, 130.57, 1e-9);
}

TEST(CometImport, PositionsMatchAnIndependentTwoBodySolution)
{
    const CometImport imported = parseMpcCometElements(kFixture);
    ASSERT_EQ(imported.comets.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const Published &p = kPublished[k];
        for (double daysAfter : {-20.0, 5.0, 30.0}) {
            SCOPED_TRACE(std::string(p.name1) + " " + std::to_string(daysAfter));
            const double tp = perihelionJd(p);
            const double jd = tp + daysAfter;

            // Expected: J2000 ecliptic → J2000 equator, minus ERFA's Earth,
            // precessed to the date.
            double helio[3];
            heliocentricJ2000(p, daysAfter, helio);
            const double e0 = eraObl06(ERFA_DJ00, 0);
            double cometEq[3] = {helio[0], std::cos(e0) * helio[1] - std::sin(e0) * helio[2],
                                       std::sin(e0) * helio[1] + std::cos(e0) * helio[2]};
            double pvh[2][3], pvb[2][3];
            eraEpv00(jd, 0, pvh, pvb);
            double geo[3], precession[3][3], expected[3];
            eraPmp(cometEq, pvh[0], geo);
            eraPmat06(jd, 0, precession);
            eraRxp(precession, geo, expected);

            // The program: its Earth in the ecliptic of date, the imported texts.
            double earthDate[3];
            eraRxp(precession, pvh[0], earthDate);
            const double eps = eraObl06(jd, 0);
            const double earthEcliptic[3] = {earthDate[0], std::cos(eps) * earthDate[1] + std::sin(eps) * earthDate[2],
                                             -std::sin(eps) * earthDate[1] + std::cos(eps) * earthDate[2]};
            const std::optional<UnitVec16> dir =
                cometDirection(imported.comets[k].record, jd, earthEcliptic, eps * ERFA_DR2D);
            ASSERT_TRUE(dir);
            double got[3] = {dir->x / 32767.0, dir->y / 32767.0, dir->z / 32767.0};
            EXPECT_LT(eraSepp(got, expected) * ERFA_DR2D, 0.05);
        }
    }
}
