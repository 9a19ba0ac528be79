/*
 * Advances the sky model. It builds the projection from the settings, updates the sky state, then
 * rotates the Sun and Moon records (indices 0 and 1) into the horizontal frame for their
 * altitudes. The Sun's altitude is then mapped to a twilight level.
 */
#include "sky/SkyAdvance.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "common/FixedVector.h"
#include "sky/Projection.h"
#include "sky/SkyState.h"
#include "sky/ViewSetup.h"

#include <cmath>

namespace nocturva {
namespace {

constexpr std::size_t kSunRecord = 0;
constexpr std::size_t kMoonRecord = 1;

}  // namespace

int twilightLevel(double sunAltitudeDegrees)
{
    // Half-degree steps down from 17°: 17 gives 0, 16.9 gives trunc(0.2) = 0, 0 gives 34, -18
    // gives 70 and -20 gives 74, which is held to 70.
    const double level = std::trunc((17 - sunAltitudeDegrees) * 2);
    if (!(level >= 0))  // also a NaN altitude: day
        return 0;
    if (level > kTwilightLevels - 1)
        return kTwilightLevels - 1;
    return static_cast<int>(level);
}

void buildProjection(Projection &projection, const Settings &settings)
{
    applySettings(projection, settings);
    projection.BuildProjection();
}

double bodyAltitudeDegrees(const Projection &projection, const UnitVec16 &dir)
{
    return altitudeDegreesOf(projection.EquatorialToHorizontal(dir.x, dir.y, dir.z));
}

SkyInstant AdvanceSky(const Settings &settings, Projection &projection, Catalogue &catalogue, SkyState &state)
{
    // The order matters: UpdateSkyState works with the projection just built, and the altitudes
    // below read the body records it refreshed.
    buildProjection(projection, settings);
    UpdateSkyState(projection, catalogue, state);

    SkyInstant instant;
    const auto bodies = catalogue.solarBodies();
    // With fewer than two records the altitudes keep their -90 defaults, so the twilight level
    // comes out at 70, full night.
    if (bodies.size() > kMoonRecord) {
        instant.sunAltitudeDegrees = bodyAltitudeDegrees(projection, bodies[kSunRecord].dir);
        instant.moonAltitudeDegrees = bodyAltitudeDegrees(projection, bodies[kMoonRecord].dir);
    }
    instant.twilightLevel = twilightLevel(instant.sunAltitudeDegrees);
    return instant;
}

}  // namespace nocturva
