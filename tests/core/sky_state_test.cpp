// The sky state against independent positions: the Sun from ERFA's Earth
// ephemeris, the Moon from ERFA's Moon98 seen from the site, the planets from
// VSOP87; and the orbital-elements mode against the ephemeris mode.
#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "ephemeris/reference.h"
#include "sky/Projection.h"
#include "sky/SkyState.h"
#include "sky/SkyAdvance.h"
#include "catalogue_fixture.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace nocturva;

namespace {

using Vec = std::array<double, 3>;

const std::filesystem::path kDataDir = NOCTURVA_TEST_DATA_DIR;

// Coordinates are given as text, as the location settings hold them, with flags for east and
// north.
struct Site {
    const char *name;
    bool east;
    const char *longitudeDegrees, *longitudeMinutes;
    bool north;
    const char *latitudeDegrees, *latitudeMinutes;
    const char *zone;
};

// The sites lie on both sides of Greenwich and the equator, with zones from -5 to +10.
const Site kSites[] = {
    {"佐賀", true, "130", "18", true, "33", "15", "+9"},
    {"New York", false, "73", "58", true, "40", "47", "-5"},
    {"Sydney", true, "151", "12", false, "33", "52", "+10"},
    {"Reykjavik", false, "21", "56", true, "64", "9", "0"},
};

const SimulatedTime kInstants[] = {
    {"1950", "1", "1", "0", "0"},   {"1962", "8", "20", "4", "45"}, {"1975", "6", "15", "12", "30"},
    {"1988", "11", "3", "19", "10"}, {"2000", "1", "1", "21", "0"},  {"2013", "3", "31", "7", "59"},
    {"2024", "4", "8", "3", "0"},    {"2037", "10", "2", "16", "20"}, {"2050", "12", "31", "23", "59"},
};

class SkyStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::RecordingSink sink;
        // Skipping inside SetUp also skips the test body.
        if (!catalogue_.load(kDataDir, sink).loaded)
            GTEST_SKIP() << "the catalogue files are not in " << kDataDir;
        projection_.scaleTable = catalogue_.scaleTable().data();
        projection_.screenWidth = 800;
        projection_.screenHeight = 600;
    }

    // Each call refills the location and time and advances the sky. state_ persists between calls,
    // so a mode set on it beforehand takes effect.
    void update(const Site &site, const SimulatedTime &time)
    {
        settings_.location = {site.name, site.east, site.longitudeDegrees, site.longitudeMinutes,
                              site.north, site.latitudeDegrees, site.latitudeMinutes, site.zone};
        settings_.time = time;
        AdvanceSky(settings_, projection_, catalogue_, state_);
    }

    Vec dir(int slot) const
    {
        // Components are fixed point; a unit direction has length 32767, which the tests divide
        // by.
        const UnitVec16 d = catalogue_.solarBodies()[static_cast<std::size_t>(slot)].dir;
        return {double(d.x), double(d.y), double(d.z)};
    }

    Catalogue catalogue_;
    Settings settings_;
    Projection projection_;
    SkyState state_;
};

// Taking atan2 of the cross-product length and the dot product stays accurate near 0 and 180
// degrees. Because it ignores vector lengths, fixed-point and unit vectors can be compared
// directly.
double angleDegrees(const Vec &a, const Vec &b)
{
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const Vec c = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]), dot) * ERFA_DR2D;
}

Vec fromSpherical(double longitudeDegrees, double latitudeDegrees, double distance = 1)
{
    const double l = longitudeDegrees * ERFA_DD2R, b = latitudeDegrees * ERFA_DD2R;
    return {distance * std::cos(b) * std::cos(l), distance * std::cos(b) * std::sin(l), distance * std::sin(b)};
}

// Ecliptic of date to the mean equator of date, with ERFA's obliquity.
Vec toEquatorial(const Vec &v, double t)
{
    // eraObl06 takes a two-part Julian date: J2000 plus t Julian centuries converted to days. The
    // result rotates about the x axis.
    const double eps = eraObl06(ERFA_DJ00, t * ERFA_DJC);
    return {v[0], std::cos(eps) * v[1] - std::sin(eps) * v[2], std::sin(eps) * v[1] + std::cos(eps) * v[2]};
}

TEST_F(SkyStateTest, SunAtJ2000)
{
    // 2000-01-01 12:00 UT seen from Greenwich.
    update({"Greenwich", true, "0", "0", true, "51", "29", "0"}, {"2000", "1", "1", "12", "0"});
    const Vec sun = dir(0);
    // atan2 gives about -78.7 degrees here; adding 360 turns it into the expected 281.3.
    const double ra = std::atan2(sun[1], sun[0]) * ERFA_DR2D + 360;
    const double dec = std::asin(sun[2] / 32767) * ERFA_DR2D;
    EXPECT_NEAR(ra, 281.3, 0.05);
    EXPECT_NEAR(dec, -23.0, 0.05);
    // Slot 4 must carry exactly the same direction as slot 0.
    EXPECT_EQ(dir(4), dir(0));
}

TEST_F(SkyStateTest, EphemerisModeAgreesWithIndependentPositions)
{
    using reference::Body;
    const struct {
        int slot;
        Body body;
        double tolerance;
    } planets[] = {
        // The series' own accuracy (0.007 degree, Pluto 0.033) plus the
        // fixed-point rotation and truncation (about 0.006 degree).
        {2, Body::Mercury, 0.015}, {3, Body::Venus, 0.015},  {5, Body::Mars, 0.015},    {6, Body::Jupiter, 0.015},
        {7, Body::Saturn, 0.015},  {8, Body::Uranus, 0.015}, {9, Body::Neptune, 0.015}, {10, Body::Pluto, 0.04},
    };
    for (const Site &site : kSites) {
        for (const SimulatedTime &time : kInstants) {
            SCOPED_TRACE(testing::Message() << site.name << " " << time.year << "-" << time.month << "-" << time.day
                                            << " " << time.hour << ":" << time.minute);
            update(site, time);
            const double t = projection_.t;

            const reference::Spherical sun = reference::sun(t);
            EXPECT_LT(angleDegrees(dir(0), toEquatorial(fromSpherical(sun.longitude, sun.latitude), t)), 0.01);
            EXPECT_EQ(dir(4), dir(0));

            const std::array<double, 3> earth = reference::earth(t);
            for (const auto &p : planets) {
                const reference::Spherical helio = reference::planet(p.body, t);
                const Vec h = fromSpherical(helio.longitude, helio.latitude, helio.distance);
                // The geocentric direction is the heliocentric planet minus the heliocentric
                // Earth.
                const Vec geo = {h[0] - earth[0], h[1] - earth[1], h[2] - earth[2]};
                EXPECT_LT(angleDegrees(dir(p.slot), toEquatorial(geo, t)), p.tolerance) << "slot " << p.slot;
            }

            // The Moon from the site: geocentric Moon98 minus the observer on
            // a spherical Earth, in Earth radii.
            const reference::Spherical moon = reference::moonErfa(t);
            const double earthRadiusKm = 6378.14;
            // The Moon's distance in kilometres is converted to Earth radii, so a unit-length
            // observer vector can be subtracted from it.
            const Vec m = toEquatorial(fromSpherical(moon.longitude, moon.latitude, moon.distance / earthRadiusKm), t);
            const double jd = reference::julianDay(t);
            // Local sidereal time is GMST plus the projection's longitude, both in radians.
            const double lst = eraGmst82(jd, 0.0) + projection_.longitudeDegrees * ERFA_DD2R;
            // Latitudes above 180 stand for southern ones. Sydney's 33°52' S is stored as 326.13
            // and becomes -33.87.
            const double lat = (projection_.latitudeDegrees > 180 ? projection_.latitudeDegrees - 360
                                                                   : projection_.latitudeDegrees) * ERFA_DD2R;
            const Vec observer = {std::cos(lat) * std::cos(lst), std::cos(lat) * std::sin(lst), std::sin(lat)};
            const Vec topocentric = {m[0] - observer[0], m[1] - observer[1], m[2] - observer[2]};
            EXPECT_LT(angleDegrees(dir(1), topocentric), 0.02) << "Moon";
            // Seen from the site the Moon moves by up to a degree: the
            // correction must be there.
            EXPECT_GT(angleDegrees(m, topocentric), 0.1);
        }
    }
}

TEST_F(SkyStateTest, MoonElongationFollowsThePhases)
{
    const Site greenwich{"Greenwich", true, "0", "0", true, "51", "29", "0"};
    update(greenwich, {"2024", "4", "8", "18", "18"});  // total solar eclipse
    // At new Moon the elongation is near either 0 or 360; taking the minimum of the two covers
    // both.
    EXPECT_LT(std::min(state_.moonElongationDegrees, 360 - state_.moonElongationDegrees), 0.5);
    update(greenwich, {"2024", "4", "23", "23", "49"});  // full Moon
    EXPECT_NEAR(state_.moonElongationDegrees, 180, 0.5);
    update(greenwich, {"2024", "4", "15", "19", "13"});  // first quarter
    EXPECT_NEAR(state_.moonElongationDegrees, 90, 0.5);
}

TEST_F(SkyStateTest, OrbitalElementsModeStaysCloseToTheEphemeris)
{
    const Site &saga = kSites[0];
    // Tracks the largest disagreement per slot over every year and month sampled.
    double worst[11] = {};
    for (int year = 1950; year <= 2050; year += 4) {
        for (const char *month : {"2", "7", "11"}) {
            const SimulatedTime time{std::to_string(year), month, "10", "22", "0"};
            state_.orbitalElementsMode = false;
            update(saga, time);
            const double elongation = state_.moonElongationDegrees;
            Vec ephemeris[11];
            for (int slot = 0; slot < 11; ++slot)
                ephemeris[slot] = dir(slot);
            state_.orbitalElementsMode = true;
            update(saga, time);
            // Elongation must come out identical in both modes.
            EXPECT_EQ(state_.moonElongationDegrees, elongation);
            EXPECT_EQ(dir(4), dir(0));
            for (int slot = 0; slot < 11; ++slot)
                worst[slot] = std::max(worst[slot], angleDegrees(dir(slot), ephemeris[slot]));
        }
    }
    for (int slot = 0; slot < 11; ++slot)
        EXPECT_LT(worst[slot], slot == 1 ? 3.0 : 2.0) << "slot " << slot;
}

TEST_F(SkyStateTest, VisibleCometsMoveHiddenOnesStay)
{
    ASSERT_GE(catalogue_.comets().size(), 2u);
    // The hidden comet is given a recognisable direction, which must survive the update unchanged.
    catalogue_.comets()[1].record.visible = 0;
    catalogue_.comets()[1].record.dir = {1, 2, 3};
    update(kSites[0], {"2020", "7", "20", "21", "0"});
    const UnitVec16 neowise = catalogue_.comets()[0].record.dir;
    // A visible comet's direction is normalised to 32767, within 3 units for fixed-point rounding.
    EXPECT_NEAR(std::sqrt(double(neowise.x) * neowise.x + double(neowise.y) * neowise.y +
                          double(neowise.z) * neowise.z), 32767, 3);
    // NEOWISE stood in Ursa Major on that evening: about 10h RA, +45 Dec.
    const double ra = std::atan2(neowise.y, neowise.x) * ERFA_DR2D;
    const double dec = std::asin(neowise.z / 32767.0) * ERFA_DR2D;
    EXPECT_NEAR(ra, 150, 15);
    EXPECT_NEAR(dec, 45, 8);
    EXPECT_EQ(catalogue_.comets()[1].record.dir.x, 1);
    EXPECT_EQ(catalogue_.comets()[1].record.dir.z, 3);
}

}  // namespace
