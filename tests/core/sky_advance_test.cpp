// Advancing the sky model: the same projection and sky state as the steps
// run one by one, the Sun's altitude and twilight level for the instant,
// and a catalogue without solar bodies counting as night.
#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "sky/Projection.h"
#include "sky/SkyAdvance.h"
#include "sky/SkyState.h"
#include "sky/ViewSetup.h"
#include "catalogue_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

using namespace nocturva;

namespace {

TEST(AdvanceSky, MatchesTheStepsAndFindsTheTwilight)
{
    testing_support::RecordingSink sink;
    Catalogue catalogue;
    if (!catalogue.load(NOCTURVA_TEST_DATA_DIR, sink).loaded)
        GTEST_SKIP() << "the catalogue files are missing";
    Settings settings;
    struct Case {
        SimulatedTime time;
        int twilightAtLeast, twilightAtMost;
    };
    // Saga: noon in June is full day, midnight in January full night,
    // around sunset in March somewhere between.
    for (const Case &c : {Case{{"2026", "6", "21", "12", "0"}, 0, 0}, Case{{"2026", "1", "15", "0", "0"}, 70, 70},
                          Case{{"2026", "3", "20", "18", "30"}, 1, 69}}) {
        SCOPED_TRACE(c.time.month);
        settings.time = c.time;
        Projection advanced, stepped;
        advanced.scaleTable = stepped.scaleTable = catalogue.scaleTable().data();
        advanced.screenWidth = stepped.screenWidth = 800;
        advanced.screenHeight = stepped.screenHeight = 600;
        SkyState state;
        const SkyInstant instant = AdvanceSky(settings, advanced, catalogue, state);
        const UnitVec16 sun = catalogue.solarBodies()[0].dir;
        const UnitVec16 moon = catalogue.solarBodies()[1].dir;

        applySettings(stepped, settings);
        stepped.BuildProjection();
        EXPECT_EQ(advanced.E, stepped.E);
        EXPECT_EQ(advanced.H, stepped.H);
        SkyState again;
        UpdateSkyState(stepped, catalogue, again);
        const UnitVec16 sunAgain = catalogue.solarBodies()[0].dir;
        EXPECT_EQ(sunAgain.x, sun.x);
        EXPECT_EQ(sunAgain.y, sun.y);
        EXPECT_EQ(sunAgain.z, sun.z);
        EXPECT_DOUBLE_EQ(again.moonElongationDegrees, state.moonElongationDegrees);

        EXPECT_DOUBLE_EQ(instant.sunAltitudeDegrees, bodyAltitudeDegrees(stepped, sun));
        EXPECT_DOUBLE_EQ(instant.moonAltitudeDegrees, bodyAltitudeDegrees(stepped, moon));
        EXPECT_EQ(instant.twilightLevel, twilightLevel(instant.sunAltitudeDegrees));
        EXPECT_GE(instant.twilightLevel, c.twilightAtLeast);
        EXPECT_LE(instant.twilightLevel, c.twilightAtMost);
    }
}

// The same instant given as Tokyo's 21:30 (+9) and as Greenwich's 12:30 puts
// every comet and the Sun in the same place: perihelion dates are universal,
// so the site's zone has to come off before a comet is placed.
TEST(AdvanceSky, CometsAreAtTheSameInstantInEveryZone)
{
    testing_support::RecordingSink sink;
    Catalogue catalogue;
    if (!catalogue.load(NOCTURVA_TEST_DATA_DIR, sink).loaded)
        GTEST_SKIP() << "the catalogue files are missing";
    std::vector<CometEntry> &comets = catalogue.comets();
    ASSERT_FALSE(comets.empty());
    for (CometEntry &comet : comets)
        comet.record.visible = 1;

    // Advances the sky to a civil time in a zone; the Sun's and every
    // comet's direction, the Sun first.
    auto directionsAt = [&](const char *zone, const SimulatedTime &time) {
        Settings settings;
        settings.location.timeZone = zone;
        settings.time = time;
        Projection projection;
        projection.scaleTable = catalogue.scaleTable().data();
        projection.screenWidth = 800;
        projection.screenHeight = 600;
        SkyState state;
        AdvanceSky(settings, projection, catalogue, state);
        std::vector<UnitVec16> directions{catalogue.solarBodies()[0].dir};
        for (const CometEntry &comet : comets)
            directions.push_back(comet.record.dir);
        return directions;
    };
    const std::vector<UnitVec16> tokyo = directionsAt("+9", {"2024", "1", "15", "21", "30"});
    for (const auto &[zone, time] : {std::pair<const char *, SimulatedTime>{"0", {"2024", "1", "15", "12", "30"}},
                                     {"-5", {"2024", "1", "15", "7", "30"}}}) {
        SCOPED_TRACE(zone);
        const std::vector<UnitVec16> there = directionsAt(zone, time);
        for (std::size_t i = 0; i < tokyo.size(); ++i) {
            SCOPED_TRACE(i);  // 0 the Sun, then the comets
            EXPECT_NEAR(there[i].x, tokyo[i].x, 1);
            EXPECT_NEAR(there[i].y, tokyo[i].y, 1);
            EXPECT_NEAR(there[i].z, tokyo[i].z, 1);
        }
    }
    // Nine hours are enough to move a comet by many units: without the zone
    // taken off, the check above could not pass.
    const std::vector<UnitVec16> later = directionsAt("+9", {"2024", "1", "16", "6", "30"});
    int moved = 0;
    for (std::size_t i = 1; i < tokyo.size(); ++i) {
        if (std::abs(later[i].x - tokyo[i].x) + std::abs(later[i].y - tokyo[i].y) + std::abs(later[i].z - tokyo[i].z) > 6)
            ++moved;
    }
    EXPECT_GT(moved, 0);
}

TEST(AdvanceSky, WithoutSolarBodiesItIsNight)
{
    Catalogue empty;
    Settings settings;
    Projection projection;
    SkyState state;
    const SkyInstant instant = AdvanceSky(settings, projection, empty, state);
    EXPECT_EQ(instant.sunAltitudeDegrees, -90);
    EXPECT_EQ(instant.twilightLevel, kTwilightLevels - 1);
}

}  // namespace
