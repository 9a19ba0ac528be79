#include "sky/BodyInfo.h"

#include "catalogue/Settings.h"
#include "common/Angles.h"
#include "sky/CometOrbit.h"
#include "ephra.h"

#include <cmath>

namespace nocturva {
namespace {

constexpr int kEarthRecord = 4;
constexpr double kKilometresPerAu = 149597870.7;
constexpr double kEarthRadiusKm = 6378.14;
constexpr double kSynodicMonthDays = 29.530589;

using Motion = void (*)(double, double *, double *, double *);
constexpr Motion kPlanetMotions[] = {nullptr,          nullptr,           DLL_MotionMercury, DLL_MotionVenus,
                                     nullptr,          DLL_MotionMars,    DLL_MotionJupiter, DLL_MotionSaturn,
                                     DLL_MotionUranus, DLL_MotionNeptune, DLL_MotionPluto};

// The Earth's heliocentric position, AU, ecliptic of date: opposite the Sun.
void earthPosition(double t, double earth[3])
{
    double longitude = 0, latitude = 0, distance = 0;
    DLL_MotionSun(t, &longitude, &latitude, &distance);
    const double l = radiansFromDegrees(longitude), b = radiansFromDegrees(latitude);
    earth[0] = -distance * std::cos(b) * std::cos(l);
    earth[1] = -distance * std::cos(b) * std::sin(l);
    earth[2] = -distance * std::sin(b);
}

}  // namespace

double moonDistanceKm(double t)
{
    double longitude = 0, latitude = 0, parallax = 0;
    DLL_MotionMoon(t, &longitude, &latitude, &parallax);
    return kEarthRadiusKm / std::sin(radiansFromDegrees(parallax));
}

std::optional<double> bodyDistanceAu(int record, double t)
{
    if (record == 0) {
        double longitude = 0, latitude = 0, distance = 0;
        DLL_MotionSun(t, &longitude, &latitude, &distance);
        return distance;
    }
    if (record == 1)
        return moonDistanceKm(t) / kKilometresPerAu;
    if (record < 2 || record > 10 || record == kEarthRecord)
        return std::nullopt;
    double longitude = 0, latitude = 0, radius = 0;
    kPlanetMotions[record](t, &longitude, &latitude, &radius);
    const double l = radiansFromDegrees(longitude), b = radiansFromDegrees(latitude);
    double earth[3];
    earthPosition(t, earth);
    const double dx = radius * std::cos(b) * std::cos(l) - earth[0];
    const double dy = radius * std::cos(b) * std::sin(l) - earth[1];
    const double dz = radius * std::sin(b) - earth[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

std::optional<double> cometDistanceAu(const CometRecord &comet, double t)
{
    double earth[3];
    earthPosition(t, earth);
    return cometGeocentricDistanceAu(comet, cometJulianDay(t), earth);
}

MoonPhase moonPhase(double elongationDegrees)
{
    double e = std::fmod(elongationDegrees, 360.0);
    if (e < 0)
        e += 360;
    static constexpr const char *kNames[] = {"新月", "三日月", "上弦", "十三夜", "満月", "寝待月", "下弦", "有明月"};
    const int octant = static_cast<int>(std::floor((e + 22.5) / 45)) % 8;
    return MoonPhase{e / 360 * kSynodicMonthDays, (1 - std::cos(radiansFromDegrees(e))) / 2, kNames[octant]};
}

}  // namespace nocturva
