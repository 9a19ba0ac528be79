#include "sky/DragSolver.h"

#include "common/Angles.h"
#include "sky/Projection.h"

#include <algorithm>
#include <cmath>

namespace nocturva {

double normalizedAzimuth(double degrees)
{
    const double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360 : a;
}

double azimuthDifference(double degrees)
{
    const double d = normalizedAzimuth(degrees);
    return d > 180 ? d - 360 : d;
}

HorizontalView dragView(const Projection &projection, const DragStart &start, int x, int y)
{
    double pointAzimuth = projection.viewAzimuthDegrees;
    double pointAltitude = projection.viewAltitudeDegrees;
    projection.ScreenToHorizontal(x, y, pointAzimuth, pointAltitude);
    // The sky follows the mouse: the view turns against the pointer's motion.
    HorizontalView view;
    view.azimuth = normalizedAzimuth(start.pressedAzimuth - pointAzimuth + start.viewAzimuth);
    view.altitude = std::clamp(start.pressedAltitude - pointAltitude + start.viewAltitude, -90.0, 90.0);

    // That turn is exact only near the view centre: away from it a degree of
    // azimuth is not the same distance on the screen at the old and the new
    // altitude. The same correction, repeated from the turned view, brings
    // the pressed sky point under the pointer.
    constexpr int kRefinements = 4;
    constexpr double kCloseEnoughDegrees = 1.0 / 600;
    Projection trial = projection;
    for (int i = 0; i < kRefinements; ++i) {
        trial.viewAzimuthDegrees = view.azimuth;
        trial.viewAltitudeDegrees = view.altitude;
        trial.BuildProjection();
        double a = view.azimuth;
        double h = view.altitude;
        trial.ScreenToHorizontal(x, y, a, h);
        const double azimuthError = azimuthDifference(start.pressedAzimuth - a);
        const double altitudeError = start.pressedAltitude - h;
        if (std::abs(azimuthError) * std::cos(radiansFromDegrees(h)) + std::abs(altitudeError) < kCloseEnoughDegrees)
            break;
        view.azimuth = normalizedAzimuth(view.azimuth + azimuthError);
        view.altitude = std::clamp(view.altitude + altitudeError, -90.0, 90.0);
    }
    return view;
}

}  // namespace nocturva
