/*
 * Implements the editor's figure operations over a FigureList: hit-testing a screen position
 * against projected points and segments, adding a stroke as a new figure or joining it to the
 * nearest figure end, and replacing, deleting and selecting figures. Two helpers drop one point
 * and turn a point into a view direction. HitLines measures in screen pixels, while AddLines
 * measures in the stored fixed-point components. AddLines, SetLines and DelLines end by calling
 * Select and setting modified, so selected stays a valid index or -1.
 */
#include "sky/SkyEditFigures.h"

#include "common/Angles.h"
#include "common/FixedVector.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace nocturva {
namespace {

bool project(const Projection &projection, const LinePoint &p, int &x, int &y)
{
    return projection.ProjectEquatorial(p.x, p.y, p.z, x, y) == kProjected;
}

bool between(double v, int a, int b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

// Pixels from P to the segment AB, or -1 when the foot of the perpendicular
// lies outside it.
int segmentDistance(int px, int py, int ax, int ay, int bx, int by)
{
    // A vertical segment has no slope: the foot is inside when py lies between the end heights,
    // and the distance is the horizontal gap.
    if (ax == bx)
        return between(py, ay, by) ? std::abs(ax - px) : -1;
    // Otherwise the line is y = kx + c and the perpendicular foot is found in closed form; for
    // A(0,0), B(10,10), P(10,0): k = 1, c = 0, the foot is (5,5), which is inside, and |10 - 0 +
    // 0| / sqrt(2) truncates to 7.
    const double k = static_cast<double>(ay - by) / (ax - bx);
    const double c = ay - k * ax;
    const double footX = std::trunc((py * k + px - k * c) / (k * k + 1));
    const double footY = std::trunc((c + k * px + k * k * py) / (k * k + 1));
    if (!between(footX, ax, bx) || !between(footY, ay, by))
        return -1;
    return static_cast<int>(std::abs(k * px - py + c) / std::sqrt(k * k + 1));
}

int componentDistance(const LinePoint &a, const LinePoint &b)
{
    // Sum of absolute component differences in fixed-point units, not pixels; AddLines compares it
    // with kJoinReach.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}

}  // namespace

LineHit HitLines(std::span<const UserDrawing> figures, const Projection &projection, int x, int y, bool editMode)
{
    LineHit hit;
    int best = INT_MAX;  // none yet
    for (std::size_t f = 0; f < figures.size(); ++f) {
        const std::size_t count = figures[f].pointCount();
        for (std::size_t i = 0; i < count; ++i) {
            int sx = 0;
            int sy = 0;
            if (!project(projection, figures[f].points[i], sx, sy))
                continue;
            const double dx = x - sx;
            const double dy = y - sy;
            const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
            // A first point takes best whenever it is nearer, as result 1 in the 編集 mode and as
            // result 2, an end, otherwise.
            if (i == 0) {
                if (best == INT_MAX || d < best) {
                    best = d;
                    hit = {editMode ? 1 : 2, static_cast<int>(f), 0, 1};
                }
            } else if (d < best) {
                hit = {0, static_cast<int>(f), static_cast<int>(i), 1};
                if (editMode) {
                    best = d;
                    hit.result = 1;
                } else if (i + 1 == count) {
                    best = d;
                    hit.result = 2;
                }
                // An inner point outside the 編集 mode marks the hit but
                // does not count as the nearest: only ends are joined.
            }
        }
    }
    for (std::size_t f = 0; f < figures.size(); ++f) {
        const std::size_t count = figures[f].pointCount();
        for (std::size_t i = 1; i < count; ++i) {
            int ax = 0, ay = 0, bx = 0, by = 0;
            if (!project(projection, figures[f].points[i - 1], ax, ay) ||
                !project(projection, figures[f].points[i], bx, by))
                continue;
            const int d = segmentDistance(x, y, ax, ay, bx, by);
            // A segment wins only when it is nearer than best by more than kHitReach: with best 5,
            // a segment at 3 is skipped (3 + 2 >= 5) and one at 2 is taken.
            if (d < 0 || (best != INT_MAX && d + kHitReach >= best))
                continue;
            best = d;
            hit = {editMode ? 3 : 0, static_cast<int>(f), static_cast<int>(i - 1), 2};
        }
    }
    // A chosen hit still counts only within kHitReach; otherwise the default LineHit, with result
    // -1, is returned.
    if (best > kHitReach)
        return {};
    return hit;
}

int AddLines(FigureList &list, std::span<const LinePoint> stroke, bool join, int modeValue)
{
    if (stroke.size() < 3)
        return -1;  // fewer than two points and the end mark
    const LinePoint first = stroke.front();
    // Finds the figure end, first or last point, nearest to the stroke's first point; the strict
    // comparisons keep the earlier figure on ties, and a figure's first point over its last.
    int nearest = INT_MAX;
    int nearestFigure = -1;
    bool atFirstPoint = false;
    for (std::size_t f = 0; f < list.figures.size(); ++f) {
        const UserDrawing &figure = list.figures[f];
        if (figure.pointCount() == 0)
            continue;
        const int toFirst = componentDistance(first, figure.points.front());
        if (toFirst < nearest) {
            nearest = toFirst;
            nearestFigure = static_cast<int>(f);
            atFirstPoint = true;
        }
        const int toLast = componentDistance(first, figure.points[figure.pointCount() - 1]);
        if (toLast < nearest) {
            nearest = toLast;
            nearestFigure = static_cast<int>(f);
            atFirstPoint = false;
        }
    }

    // In the straight mode the stroke starts on the end it joins.
    const std::span<const LinePoint> added = modeValue == kStraightMode ? stroke.subspan(1) : stroke;
    // A join also needs the figure's points plus the added ones, less one for the end mark, to
    // stay within kMaxFigurePoints.
    const bool joins = join && nearestFigure >= 0 && nearest < kJoinReach &&
                       list.figures[static_cast<std::size_t>(nearestFigure)].pointCount() + added.size() - 1 <=
                           kMaxFigurePoints;
    if (!joins) {
        list.figures.push_back({std::vector<LinePoint>(stroke.begin(), stroke.end())});
        Select(list, static_cast<int>(list.figures.size()) - 1);
        list.modified = true;
        return list.selected;
    }

    UserDrawing &figure = list.figures[static_cast<std::size_t>(nearestFigure)];
    // Only the first pointCount() entries are copied; the appended stroke supplies the end mark of
    // the result.
    std::vector<LinePoint> points(figure.points.begin(), figure.points.begin() + static_cast<std::ptrdiff_t>(figure.pointCount()));
    if (atFirstPoint)
        std::reverse(points.begin(), points.end());  // so that it runs on into the stroke
    points.insert(points.end(), added.begin(), added.end());
    figure.points = std::move(points);
    Select(list, nearestFigure);
    list.modified = true;
    return nearestFigure;
}

bool SetLines(FigureList &list, int index, std::span<const LinePoint> points)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.figures.size())
        return false;
    list.figures[static_cast<std::size_t>(index)].points.assign(points.begin(), points.end());
    Select(list, index);
    // A moved or deleted vertex is a change like any other: closing asks to save it.
    list.modified = true;
    return true;
}

bool DelLines(FigureList &list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.figures.size())
        return false;
    list.figures.erase(list.figures.begin() + index);
    // With three figures, deleting index 2 selects 1; deleting the only figure gives -1, which
    // Select keeps as none.
    Select(list, std::min(index, static_cast<int>(list.figures.size()) - 1));
    list.modified = true;
    return true;
}

void Select(FigureList &list, int index)
{
    list.selected = index >= 0 && static_cast<std::size_t>(index) < list.figures.size() ? index : -1;
}

std::vector<LinePoint> withoutPoint(const UserDrawing &figure, int point)
{
    // A negative index, or one at or past pointCount(), removes nothing.
    std::vector<LinePoint> points = figure.points;
    if (point >= 0 && static_cast<std::size_t>(point) < figure.pointCount())
        points.erase(points.begin() + point);
    return points;
}

CentreDirection centreOnPoint(const Projection &projection, const LinePoint &point)
{
    const FixedVec h = projection.EquatorialToHorizontal(point.x, point.y, point.z);
    // h is a horizontal unit vector scaled by 32767. atan2 gives an angle in (-180, 180] degrees,
    // so 360 minus it lies in [180, 540); for example, h = (0, -32767, 0) gives 90 and an azimuth
    // of 270.
    const double azimuth = 360 - degreesFromRadians(std::atan2(-h.y / 32767.0, h.x / 32767.0));
    // A rotated unit vector may come out a unit past 32767.
    const double altitude = degreesFromRadians(std::asin(std::clamp(h.z / 32767.0, -1.0, 1.0)));
    return {static_cast<int>(azimuth), static_cast<int>(altitude)};
}

}  // namespace nocturva
