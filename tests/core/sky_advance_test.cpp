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
        UpdateSkyState(stepped, settings.time, catalogue, again);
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
