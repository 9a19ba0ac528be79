// Comet orbits: the two-body position of a comet from its perihelion
// elements (elliptic, parabolic or hyperbolic), seen from the Earth as an
// equatorial-of-date direction.
#pragma once

#include "catalogue/CatalogueRecords.h"

#include <optional>
#include <vector>

namespace nocturva {

struct CometEntry;
struct SimulatedTime;

// Position in the orbit plane, AU: x towards perihelion, y 90 degrees ahead
// in the direction of motion.
struct OrbitPlanePoint {
    double x = 0;
    double y = 0;
};

// Position dtDays after perihelion (negative before). nullopt for elements
// that give no orbit (q <= 0, e < 0, values that are not finite) and for
// iterations that do not converge within their limits.
std::optional<OrbitPlanePoint> cometOrbitPlanePosition(double e, double q, double dtDays);

// Julian day of a simulated local instant as the comets take it: the zone
// offset is not applied, comet times being local civil times.
double cometJulianDay(const SimulatedTime &time);

// Direction of one comet at Julian day jdNow, seen from the Earth at
// earthAu (heliocentric, ecliptic of date), with the obliquity in degrees.
// nullopt when its elements give no position.
std::optional<UnitVec16> cometDirection(const CometRecord &comet, double jdNow, const double earthAu[3],
                                        double obliquityDegrees);

// Distance of one comet from the Earth at earthAu, AU; nullopt when its
// elements give no position.
std::optional<double> cometGeocentricDistanceAu(const CometRecord &comet, double jdNow, const double earthAu[3]);

// Places every visible comet of the list (visible == 1) for the simulated
// instant; other comets, and comets whose elements give no position, keep
// their previous direction.
void UpdateComets(std::vector<CometEntry> &comets, const double earthAu[3], double obliquityDegrees,
                  const SimulatedTime &time);

}  // namespace nocturva
