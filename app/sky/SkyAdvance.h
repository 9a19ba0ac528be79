// Moving the sky model to the settings' instant, apart from drawing it: the
// time arguments of the simulated local date and time at the site, the
// projection for the view, the directions of the Sun, Moon, planets and
// comets, and the twilight level that colours the sky. The window, the
// renderer, the drag, continuous running and the tests all advance the
// model through AdvanceSky; composition then draws the state it leaves.
#pragma once

#include "catalogue/CatalogueRecords.h"

namespace nocturva {

class Catalogue;
struct Projection;
struct Settings;
struct SkyState;

// Twilight levels: 0 full day (Sun at 17° or higher) to 70 full night (Sun
// at -18° or lower), half a degree each.
inline constexpr int kTwilightLevels = 71;
int twilightLevel(double sunAltitudeDegrees);

// What the advance found that the model does not hold itself.
struct SkyInstant {
    double sunAltitudeDegrees = -90;
    double moonAltitudeDegrees = -90;
    int twilightLevel = kTwilightLevels - 1;
};

// Time arguments, projection (BuildProjection), sky state (UpdateSkyState,
// comets included) and the Sun's and Moon's altitudes with the twilight
// level, in that order. Without solar-body records both bodies count as
// far below the horizon.
SkyInstant AdvanceSky(const Settings &settings, Projection &projection, Catalogue &catalogue, SkyState &state);

// The first two steps alone: the projection for the settings' site, view
// and instant, built. The sky state is left as it was.
void buildProjection(Projection &projection, const Settings &settings);

// Altitude in degrees of an equatorial-of-date direction for the built
// projection's site and instant.
double bodyAltitudeDegrees(const Projection &projection, const UnitVec16 &dir);

}  // namespace nocturva
