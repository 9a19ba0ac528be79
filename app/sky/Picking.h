// Picking: which star or nebula lies nearest to a direction on the sky, and
// which constellation label. Integer work only, as it runs at every mouse
// move: the distance of two fixed-point directions is the sum of the
// absolute differences of their components, with no square root.
#pragma once

#include "catalogue/CatalogueRecords.h"
#include "sky/Projection.h"

#include <span>
#include <string>

namespace nocturva {

class Catalogue;

enum class PickKind { None = 0, Star = 1, DeepSky = 2, SolarBody = 3, Comet = 4 };

struct PickResult {
    PickKind kind = PickKind::None;
    // Into the stars, the nebulae and clusters, the solar-body records
    // (0 Sun, 1 Moon, 2.. planets) or the comet list.
    int index = -1;

    bool operator==(const PickResult &) const = default;
};

// Nothing farther than this is ever picked.
inline constexpr int kPickStartDistance = 99999;

// Sum of the absolute differences of the components.
int fixedDistance(const FixedVec &a, const FixedVec &b);

// The direction of program azimuth and altitude (degrees) as a fixed-point
// equatorial vector of date, through the projection's horizon matrices.
FixedVec pointedEquatorialOfDate(const Projection &projection, double azimuthDegrees, double altitudeDegrees);

// Limit of the pickable stars in tenths of a magnitude: the limiting
// magnitude text times 10, truncated.
int pickStarLimit(const std::string &limitingMagnitude);

// The nearest object to a direction of date: every star of magnitude (in
// tenths) at most starLimitTenths, in catalogue order, then every nebula
// and cluster, each turned to the equator of date; an object is taken only
// when strictly nearer than the best so far, so ties keep the earlier one
// and a star beats a nebula at equal distance.
PickResult pickNearest(std::span<const StarRecord> stars, std::span<const DeepSkyRecord> deepSky,
                       const Projection &projection, int starLimitTenths, const FixedVec &equatorialOfDate);
PickResult pickNearest(const Catalogue &catalogue, const Projection &projection, int starLimitTenths,
                       const FixedVec &equatorialOfDate);

// What the picture under the pointer looks like, for picking what a user
// can see there.
struct VisiblePick {
    int x = 0, y = 0;               // the pointer on the screen
    int starLimitTenths = 0;        // stars up to this magnitude (tenths) may be picked
    int drawnStarLimitTenths = 0;   // the limit the picture was drawn with: sets a star's drawn size
    bool bodiesShown = true;        // Sun, Moon, planets and comets are drawn
    int discRadius = 0;             // radius of the Sun's and the Moon's discs, pixels
    bool groundFilled = false;      // the ground below the horizon is filled
};

// How far beyond an object's drawn edge the pointer may be.
inline constexpr int kPickMarginPixels = 3;

// The object a user points at: first the Sun, the Moon, the planets and the
// visible comets, the nearest on screen within its drawn size plus the
// margin; otherwise the star or nebula by pickNearest's rule, among those
// drawn within the margin of the pointer only. Nothing under a filled
// ground is picked. Integer work per star.
PickResult pickVisible(const Catalogue &catalogue, const Projection &projection, const FixedVec &equatorialOfDate,
                       const VisiblePick &view);

// The equatorial-of-date direction of a picked object.
UnitVec16 pickedDirectionOfDate(const Catalogue &catalogue, const Projection &projection, const PickResult &pick);

// Index of the constellation whose label point is nearest to a direction of
// date (same rule), -1 when none is within reach.
int nearestConstellation(std::span<const ConstellationRecord> constellations, const Projection &projection,
                         const FixedVec &equatorialOfDate);

}  // namespace nocturva
