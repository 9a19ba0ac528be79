// The figure list of the sky editor and the operations the sky view's mouse
// calls on it: hit-test a screen point, add or join a stroke, replace or
// delete a figure, select one. Pure functions over the list, so that the
// editor window and the mouse stay thin.
//
// Figures hold equatorial directions of date (the sky view makes them from
// the horizontal frame), each ended by its end mark.
#pragma once

#include "catalogue/LineDrawingFile.h"
#include "sky/Projection.h"

#include <span>
#include <vector>

namespace nocturva {

// The drawing modes' values kept for the last drawing mode.
inline constexpr int kTraceMode = 1;     // 軌跡: every pointer position becomes a point
inline constexpr int kStraightMode = 2;  // 直線: one segment per press and release

// A stroke joins a figure end nearer than this, as the sum of the absolute
// differences of the fixed-point components.
inline constexpr int kJoinReach = 500;

// A click hits a point or a segment within this many pixels.
inline constexpr int kHitReach = 2;

struct FigureList {
    std::vector<UserDrawing> figures;
    int selected = -1;      // -1: none
    bool modified = false;
};

// What a screen point hits.
struct LineHit {
    // -1 nothing; in the 編集 mode 1 a point, 3 a segment; otherwise 2 an
    // end point of a figure, 0 anything else.
    int result = -1;
    int figure = -1;
    int point = -1;   // the point, or the first point of the segment
    int kind = 0;     // 1 point, 2 segment

    bool operator==(const LineHit &) const = default;
};

// Hit-tests screen point (x, y) against every figure projected with
// ProjectEquatorial: the nearest point, then segments that are nearer by
// more than two pixels. Points behind the viewer or off the screen are never
// hit, nor segments with such an end.
LineHit HitLines(std::span<const UserDrawing> figures, const Projection &projection, int x, int y, bool editMode);

// Adds a stroke (its points and end mark). With join set, a stroke whose
// first point lies within kJoinReach of a figure's first or last point is
// joined there: the figure (reversed when joined at its first point) runs on
// into the stroke, whose first point is dropped in the straight mode as it
// repeats the shared end. A join that would pass kMaxFigurePoints adds the
// stroke as a figure of its own. The added or joined figure is selected;
// returns its index. A stroke of fewer than two points is ignored (-1).
int AddLines(FigureList &list, std::span<const LinePoint> stroke, bool join, int modeValue);

// Replaces a figure's points (with their end mark) and selects it. False
// for an index out of range.
bool SetLines(FigureList &list, int index, std::span<const LinePoint> points);

// Deletes a figure and selects the one now at its place (the new last one
// when it was last; none when the list is empty). False for an index out of
// range, leaving the list as it was.
bool DelLines(FigureList &list, int index);

// Selects a figure; -1 (or any index out of range) selects none.
void Select(FigureList &list, int index);

// The figure's points and end mark without point `point`.
std::vector<LinePoint> withoutPoint(const UserDrawing &figure, int point);

// The view direction that centres a figure's first point: whole degrees of
// program azimuth (360 - the horizontal longitude, not reduced to 0..360,
// so from 180 to 539) and altitude, truncated toward zero.
struct CentreDirection {
    int azimuthDegrees = 0;
    int altitudeDegrees = 0;
};
CentreDirection centreOnPoint(const Projection &projection, const LinePoint &point);

}  // namespace nocturva
