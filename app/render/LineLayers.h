// The parts of the line layers that are worth checking on their own: how a
// list of points becomes polylines, where the grid and direction labels go,
// and the size of the centre mark.
#pragma once

#include "render/SkyScene.h"

#include <QPoint>

#include <array>
#include <cassert>
#include <cstddef>
#include <span>
#include <string_view>

namespace nocturva {

struct Projection;

// ---- Polyline runs ------------------------------------------------------------

// What a layer's projection makes of one entry of its point list.
enum class RunPoint {
    Accepted,   // on screen: appended to the current run
    Rejected,   // behind the viewer or off the screen
    PenUp,      // an end mark: ends the current run
};

// What a rejected point does to the run being collected.
enum class OnRejected {
    EndRun,   // constellation lines, grids, great circles: the figure breaks there
    Skip,     // boundaries, pictures, user drawings: the run goes on past it
};

// Walks entries 0..count-1. classify(i, QPoint &at) says what entry i is
// and, when accepted, writes its screen point. Every run of at least two
// points is handed to draw(const QPoint *points, int count). A run that
// fills the buffer is drawn and carried on from its last point, so a long
// figure stays joined however small the buffer is.
template <typename Classify, typename Draw>
void collectRuns(std::span<QPoint> buffer, int count, OnRejected onRejected, Classify &&classify, Draw &&draw)
{
    assert(buffer.size() >= 2);
    const int capacity = static_cast<int>(buffer.size());
    int n = 0;
    const auto endRun = [&] {
        if (n >= 2)
            draw(static_cast<const QPoint *>(buffer.data()), n);
        n = 0;
    };
    for (int i = 0; i < count; ++i) {
        QPoint at;
        switch (classify(i, at)) {
        case RunPoint::Accepted:
            if (n == capacity) {
                draw(static_cast<const QPoint *>(buffer.data()), n);
                buffer[0] = buffer[static_cast<std::size_t>(n - 1)];
                n = 1;
            }
            buffer[static_cast<std::size_t>(n++)] = at;
            break;
        case RunPoint::Rejected:
            if (onRejected == OnRejected::EndRun)
                endRun();
            break;
        case RunPoint::PenUp:
            endRun();
            break;
        }
    }
    endRun();
}

// Run buffers: the short layers' runs never hold more than a grid parallel
// (49 points); line drawings may hold a whole figure.
inline constexpr std::size_t kShortRunCapacity = 64;
inline constexpr std::size_t kDrawingRunCapacity = 32000;

// ---- Wide dotted lines --------------------------------------------------------

// A dotted polyline on a screen of `unit` device pixels per logical pixel:
// the 1-pixel dotted line (one dot, two dots' room) grown by `unit`, dots of
// unit x unit pixels, written straight into an RGB32 image. The pattern runs
// on across the polyline's corners. QPainter's own wide dotted pen draws the
// dots as dashes (its square caps lengthen every dot) and strokes each one
// as a shape of its own, several times slower than the whole frame.
void drawDottedPolyline(QImage &image, const QPoint *points, int count, int unit, QRgb color);

// ---- Grid labels ------------------------------------------------------------

// A grid label placed on the screen: the top-left of its text.
struct GridLabel {
    QPoint at;
    const QString *text = nullptr;
};

// 9 x 24 longitude labels and 12 x 17 latitude labels.
inline constexpr std::size_t kGridLabelCapacity = 9 * 24 + 12 * 17;

// Places the grid's two label sets for the current projection (longitude
// labels first), their offsets from the grid points grown by the pixel
// ratio. Labels whose point the grid's projection rejects are left out.
// Returns the number written to labels.
int placeGridLabels(const Projection &projection, GridKind kind, std::span<GridLabel, kGridLabelCapacity> labels,
                    double pixelRatio = 1);

// ---- Horizon ------------------------------------------------------------------

inline constexpr int kHorizonPoints = 19;   // every 10 degrees across the half of the horizon in view
inline constexpr int kDirectionLabelCount = 8;

// The ground as it is filled: a point on the bottom edge under the first
// horizon point, the horizon points, and one under the last.
using GroundOutline = std::array<QPoint, kHorizonPoints + 2>;
void groundOutline(const Projection &projection, GroundOutline &ground);

// Whether p lies inside a closed outline by the even-odd rule the ground is
// filled with.
bool insideOutline(std::span<const QPoint> outline, QPoint p);

// The text of direction label 0..7 ("南", "南東", ... "南西").
const QString &directionLabelText(int index);

// Top-left of direction label 0..7: its horizon point moved 10 units (times
// the pixel ratio) away from the screen centre on each axis. False when the
// point is behind the viewer.
bool placeDirectionLabel(const Projection &projection, int index, QPoint &at, double pixelRatio = 1);

// ---- Centre mark --------------------------------------------------------------

// Radius in pixels of the centre mark for the CenterRadius text (degrees):
// the vertical screen distance of a point that many degrees above the centre
// (below it when that would pass the zenith).
int centerMarkRadius(const Projection &projection, std::string_view centerRadiusText);

}  // namespace nocturva
