// The view projection: fixed-point rotations from the sky's frames into the
// view and an azimuthal equidistant projection onto the screen, centred on
// the view direction with the zenith up.
//
// Frames (all right-handed, unit vectors times 32767):
//   equatorial (J2000 or of date)  x to RA 0h, y to RA 6h, z to the north pole
//   ecliptic of date               x to the equinox, z to the north ecliptic pole
//   horizontal                     x to the south point, y to the east point, z to the zenith;
//                                  program azimuth runs south 0, east 90, north 180, west 270
//   view                           X right across the screen, Y down, D along the line of sight
//
// Floating point is used only by BuildProjection. Everything a frame does per
// point (projections and rotations) is 32-bit integer arithmetic: dot
// products of components and matrix entries both scaled by 32767, a lookup in
// the ProjectionScaleTable, one division by the field-of-view divisor and one
// multiplication by the print magnification.
#pragma once

#include "common/FieldOfView.h"
#include "common/FixedVector.h"
#include "sky/TimeArguments.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace nocturva {

// Mean obliquity of the ecliptic in degrees for T (Julian centuries since J2000.0).
constexpr double obliquityDegrees(double t) { return 23.43929 - 0.013004 * t; }

// Site latitude as the projection keeps it: degrees + minutes / 60, and a
// southern latitude as 360 minus that (the same angle for sine and cosine).
constexpr double siteLatitudeDegrees(double degrees, double minutes, bool south)
{
    const double latitude = degrees + minutes / 60;
    return south ? 360 - latitude : latitude;
}

// A 3 x 3 rotation, row by row, entries truncate(value x 32767). Output
// component i of a column vector is row i . input.
using FixedMatrix = std::array<std::array<std::int32_t, 3>, 3>;

// The pixel scale of a plain screen: one device pixel per logical pixel, in 256ths.
inline constexpr int kPixelScaleOne = 256;

inline constexpr int kProjected = 0;    // drawn / in front of the viewer
inline constexpr int kRejected = -1;    // not drawn / behind the viewer

struct Projection {
    // Angle fields, filled by the caller before BuildProjection.
    const std::int16_t *scaleTable = nullptr;   // the catalogue's ProjectionScaleTable (8192 entries)
    double siderealDegrees = 0;                 // local sidereal time x 15
    double latitudeDegrees = 0;                 // south stored as 360 - latitude
    double longitudeDegrees = 0;                // east; west stored as 360 - longitude
    double viewAzimuthDegrees = 0;              // program azimuth of the view centre
    double viewAltitudeDegrees = 0;
    double obliquityDegrees = 0;                // 23.43929 - 0.013004 T
    double t = 0;                               // Julian centuries of UT since J2000.0
    double dayJulianDay = 0;                    // jd0 of the simulated local date
    int divisor = FieldOfViewDivisors[kDefaultFieldOfViewLevel];

    // Built by BuildProjection.
    FixedMatrix VE{};    // equatorial of date -> view (V x E)
    FixedMatrix V{};     // horizontal -> view
    FixedMatrix H{};     // view with Y up (X, -Y, D) -> horizontal with y west (x, -y, z)
    FixedMatrix Q{};     // ecliptic -> equatorial
    FixedMatrix E{};     // equatorial -> horizontal
    FixedMatrix ET{};    // horizontal -> equatorial (E transposed)
    FixedMatrix QT{};    // equatorial -> ecliptic (Q transposed)
    FixedMatrix P{};     // J2000 -> equator and equinox of date (IAU 1976 precession)
    FixedMatrix VEP{};   // J2000 -> view ((V x E) x P)

    int fieldOfViewLevel = kDefaultFieldOfViewLevel;
    int screenWidth = 0;      // client area, pixels (the page while printing)
    int screenHeight = 0;
    int magnification = 1;    // 1 on screen, the print magnification while printing
    // Device pixels per logical pixel, in 256ths: kPixelScaleOne on a plain
    // screen, twice that on a screen scaled 2x. The view keeps the field of
    // the logical size and only gets finer: the screen size is counted in
    // device pixels and every angle spans pixelScale / 256 times the pixels.
    int pixelScale = kPixelScaleOne;

    // The same view for a picture at `ratio` device pixels per logical pixel
    // (held to 1/4 .. 8): the screen size in device pixels, rounded, and the
    // pixel scale. At ratio 1 an exact copy.
    Projection atPixelRatio(double ratio) const;
    double pixelRatio() const { return static_cast<double>(pixelScale) / kPixelScaleOne; }

    // Sets the field-of-view level, held within 0..9, and its divisor.
    void setFieldOfViewLevel(int level);

    // Sets the sidereal angle, T, the day's Julian day, the longitude and the
    // obliquity from the time arguments of the simulated instant.
    void setTimeArguments(const TimeArguments &args);

    // Rebuilds the nine matrices from the angle fields.
    void BuildProjection();

    // Screen point of a direction of date. Returns kRejected when it is
    // behind the viewer or more than a screen width (height) from the
    // centre; screenX may already be written when the height test fails.
    int ProjectEquatorial(int x, int y, int z, int &screenX, int &screenY) const
    {
        return project<false>(VE, x, y, z, screenX, screenY);
    }

    // Screen point of a J2000 direction (with precession); rejects from a
    // full screen width (height) on.
    int ProjectCatalogue(int x, int y, int z, int &screenX, int &screenY) const
    {
        return project<true>(VEP, x, y, z, screenX, screenY);
    }

    // Screen point of a horizontal direction, always written; kRejected
    // when it is behind the viewer (then placed as if 90 degrees away).
    int ProjectHorizontal(int x, int y, int z, int &screenX, int &screenY) const
    {
        const std::int32_t d = dot(V[2], x, y, z) >> 17;
        const int result = d < 0 ? kRejected : kProjected;
        const std::int32_t factor = scaleFactor(d);
        screenX = axis(dot(V[0], x, y, z), factor) + screenWidth / 2;
        screenY = axis(dot(V[1], x, y, z), factor) + screenHeight / 2;
        return result;
    }

    FixedVec PrecessToDate(int x, int y, int z) const { return rotate(P, x, y, z); }
    FixedVec EclipticToEquatorial(int x, int y, int z) const { return rotate(Q, x, y, z); }
    FixedVec EquatorialToHorizontal(int x, int y, int z) const { return rotate(E, x, y, z); }
    FixedVec ViewToHorizontal(int x, int y, int z) const { return rotate(H, x, y, z); }
    FixedVec HorizontalToEquatorial(int x, int y, int z) const { return rotate(ET, x, y, z); }
    FixedVec EquatorialToEcliptic(int x, int y, int z) const { return rotate(QT, x, y, z); }

    // The horizontal direction (program azimuth, altitude; degrees) under a
    // screen point (device pixels at the pixel scale), for magnification 1. Leaves the outputs untouched while
    // the screen has no area.
    void ScreenToHorizontal(int x, int y, double &azimuthDegrees, double &altitudeDegrees) const;

private:
    // Row . (x, y, z) in 32-bit arithmetic. Unit vectors never leave the
    // 32-bit range; other input wraps rather than invoking undefined
    // behaviour.
    static std::int32_t dot(const std::array<std::int32_t, 3> &row, int x, int y, int z)
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(row[0]) * static_cast<std::uint32_t>(x) +
                                         static_cast<std::uint32_t>(row[1]) * static_cast<std::uint32_t>(y) +
                                         static_cast<std::uint32_t>(row[2]) * static_cast<std::uint32_t>(z));
    }

    static FixedVec rotate(const FixedMatrix &m, int x, int y, int z)
    {
        return {dot(m[0], x, y, z) >> 15, dot(m[1], x, y, z) >> 15, dot(m[2], x, y, z) >> 15};
    }

    // The radial factor for d = cos(angular distance) x 8192. Unit vectors
    // give 0..8191; longer ones (a line drawing need not hold unit vectors)
    // are held to the last entry so that the lookup stays in the table, and
    // points behind the viewer use the 90-degree entry.
    std::int32_t scaleFactor(std::int32_t d) const
    {
        return scaleTable[std::clamp<std::int32_t>(d, 0, 8191)];
    }

    // Pixels from the centre along one screen axis.
    int axis(std::int32_t transverse, std::int32_t factor) const
    {
        const std::int32_t scaled = static_cast<std::int32_t>(static_cast<std::uint32_t>(transverse >> 16) *
                                                              static_cast<std::uint32_t>(factor)) >> 16;
        // At the plain pixel scale the quotient is exactly scaled / divisor.
        return scaled * pixelScale / (divisor * kPixelScaleOne) * magnification;
    }

    template <bool kRejectAtEdge>
    int project(const FixedMatrix &m, int x, int y, int z, int &screenX, int &screenY) const
    {
        const std::int32_t d = dot(m[2], x, y, z) >> 17;
        if (d < 0)
            return kRejected;
        const std::int32_t factor = scaleFactor(d);
        const int px = axis(dot(m[0], x, y, z), factor);
        if (kRejectAtEdge ? std::abs(px) >= screenWidth : std::abs(px) > screenWidth)
            return kRejected;
        screenX = px + (screenWidth >> 1);
        const int py = axis(dot(m[1], x, y, z), factor);
        if (kRejectAtEdge ? std::abs(py) >= screenHeight : std::abs(py) > screenHeight)
            return kRejected;
        screenY = py + (screenHeight >> 1);
        return kProjected;
    }
};

}  // namespace nocturva
