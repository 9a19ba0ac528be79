#include "sky/AutoRun.h"

#include "common/Angles.h"
#include "common/FixedVector.h"
#include "sky/TimeSteps.h"
#include "sky/ViewDirection.h"

#include <algorithm>
#include <cmath>

namespace nocturva {
namespace {

// Solar-body records of tracking targets 1..10.
constexpr std::array<int, 10> kTrackedRecords{0, 1, 2, 3, 5, 6, 7, 8, 9, 10};

}  // namespace

int trackedSolarBody(int target)
{
    if (target < 1 || target > static_cast<int>(kTrackedRecords.size()))
        return -1;
    return kTrackedRecords[static_cast<std::size_t>(target - 1)];
}

HorizontalDegrees horizontalOf(const Projection &projection, const UnitVec16 &dir)
{
    const FixedVec h = projection.EquatorialToHorizontal(dir.x, dir.y, dir.z);
    HorizontalDegrees result;
    result.azimuth = 360 - degreesFromRadians(std::atan2(-static_cast<double>(h.y), static_cast<double>(h.x)));
    if (result.azimuth > 360)
        result.azimuth -= 360;
    result.altitude = altitudeDegreesOf(h);
    return result;
}

void advanceRunTime(Settings &settings, int runState, const SimulatedTime &clock)
{
    if (settings.autoRun.realTime != 0)
        settings.time = clock;
    else
        stepTime(settings, settings.autoRun.timeStep, runState);
}

bool trackBody(Settings &settings, const Projection &projection, const Catalogue &catalogue, int target)
{
    const int record = trackedSolarBody(target);
    const auto bodies = catalogue.solarBodies();
    if (record < 0 || static_cast<std::size_t>(record) >= bodies.size())
        return false;
    const HorizontalDegrees view = horizontalOf(projection, bodies[static_cast<std::size_t>(record)].dir);
    DisplaySettings &display = settings.display;
    storeAngle(display.azimuthDegrees, display.azimuthMinutes, view.azimuth, MinuteRounding::TowardZero);
    storeAngle(display.altitudeDegrees, display.altitudeMinutes, view.altitude, MinuteRounding::TowardZero);
    settings.view.horizonPaint = view.altitude >= 0 ? 1 : 0;
    return true;
}

}  // namespace nocturva
