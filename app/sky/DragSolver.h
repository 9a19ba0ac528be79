// Turning the view by dragging: the sky follows the mouse. Given where the
// view and the pressed sky point were at the press, find the view centre
// that brings the pressed sky point under the pointer's new place.
#pragma once

namespace nocturva {

struct Projection;

// The view and the sky point under the pointer when the button went down,
// program azimuth (south 0, east 90) and altitude, degrees.
struct DragStart {
    double viewAzimuth = 0;
    double viewAltitude = 0;
    double pressedAzimuth = 0;
    double pressedAltitude = 0;
};

struct HorizontalView {
    double azimuth = 0;   // [0, 360)
    double altitude = 0;  // [-90, 90]
};

// The view centre for the pointer at screen (x, y). projection is the one
// the pointer's place is read through (the view at the press: its site,
// instant, field and screen); it is not changed.
HorizontalView dragView(const Projection &projection, const DragStart &start, int x, int y);

// Degrees in [0, 360), and a difference of azimuths in (-180, 180].
double normalizedAzimuth(double degrees);
double azimuthDifference(double degrees);

}  // namespace nocturva
