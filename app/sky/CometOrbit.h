// Comet orbits: the two-body position of a comet from its perihelion
// elements (elliptic, parabolic or hyperbolic), seen from the Earth as an
// equatorial-of-date direction.
#pragma once

#include "catalogue/CatalogueRecords.h"

#include <optional>
#include <vector>

namespace nocturva {

struct CometEntry;

// Position in the orbit plane, AU: x towards perihelion, y 90 degrees ahead
// in the direction of motion.
struct OrbitPlanePoint {
    double x = 0;
    double y = 0;
};

// Position dtDays after perihelion (negative before). nullopt for elements
// that give no orbit (q <= 0, e < 0, values that are not finite). The
// Kepler equation is solved in at most kMaxKeplerSteps evaluations for any
// input; steps, when given, receives how many it took.
inline constexpr int kMaxKeplerSteps = 80;
std::optional<OrbitPlanePoint> cometOrbitPlanePosition(double e, double q, double dtDays, int *steps = nullptr);

// Julian day (UT) of the instant t Julian centuries of UT after J2000.0, as
// the projection holds it. Perihelion dates are universal dates, and the
// Earth is placed for the same instant, so the site's zone is already off.
double cometJulianDay(double t);

// Perihelion dates a comet may have; elements outside leave it undrawn.
inline constexpr int kFirstPerihelionYear = -9999;
inline constexpr int kLastPerihelionYear = 9999;

// Direction of one comet at Julian day jdNow, seen from the Earth at
// earthAu (heliocentric, ecliptic of date), with the obliquity in degrees.
// nullopt when its elements give no position.
std::optional<UnitVec16> cometDirection(const CometRecord &comet, double jdNow, const double earthAu[3],
                                        double obliquityDegrees);

// Distance of one comet from the Earth at earthAu, AU; nullopt when its
// elements give no position.
std::optional<double> cometGeocentricDistanceAu(const CometRecord &comet, double jdNow, const double earthAu[3]);

// Places every visible comet of the list (visible == 1) at Julian day jdNow
// (UT); other comets, and comets whose elements give no position, keep
// their previous direction.
void UpdateComets(std::vector<CometEntry> &comets, const double earthAu[3], double obliquityDegrees,
                  double jdNow);

}  // namespace nocturva
