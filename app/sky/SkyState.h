// The sky state: where the Sun, the Moon, the planets and the visible comets
// are for the simulated instant, stored as equatorial-of-date directions in
// the catalogue's solar-body and comet records, and the Moon's elongation.
#pragma once

namespace nocturva {

class Catalogue;
struct Projection;

struct SkyState {
    // The Moon's ecliptic longitude minus the Sun's, degrees in [0, 360):
    // 0 new Moon, 180 full. Kept from the last ephemeris-mode update.
    double moonElongationDegrees = 0;
    // Positions from the mean orbital elements of WAKU.DAT instead of the
    // ephemeris library.
    bool orbitalElementsMode = false;
};

// Rewrites the directions of the 11 solar-body records (slot 4, the Earth,
// holds the Sun's direction) and of every visible comet for the instant and
// site the projection was built for (T, obliquity, sidereal angle,
// latitude); comets too are placed for the projection's instant (UT).
// Run after BuildProjection.
void UpdateSkyState(const Projection &projection, Catalogue &catalogue, SkyState &state);

}  // namespace nocturva
