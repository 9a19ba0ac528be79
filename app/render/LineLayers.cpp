// Constellation figures, names, boundaries and pictures; grids and great
// circles; the horizon; the centre mark; user drawings.
//
// Boxes are given as the old graphics interface gives them: (x1, y1) to
// (x2, y2) with the right and bottom edge outside. A 1-unit QPainter outline
// of QRect(x, y, w, h) covers columns x .. x + w, so such a box becomes
// QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1) and paints the same pixels.
#include "render/LineLayers.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "common/Angles.h"
#include "common/DecimalText.h"
#include "common/FixedVector.h"
#include "render/LabelPlacer.h"
#include "sky/Projection.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace nocturva {
namespace {

constexpr std::int16_t kLineEnd = 9999;   // x of the triple that ends a grid line or the great circle

const QColor kLabelGrey(192, 192, 192);
const QColor kDrawingBlue(0, 0, 255);
const QColor kDrawingRed(255, 0, 0);
const QColor kDrawingYellow(255, 255, 0);

// The frame a line layer's points are given in, and so how they reach the screen.
enum class LineFrame { EquatorialOfDate, J2000, Horizontal, Ecliptic };

bool projectInFrame(const Projection &projection, LineFrame frame, int x, int y, int z, QPoint &at)
{
    int sx = 0, sy = 0;
    int result = kRejected;
    switch (frame) {
    case LineFrame::EquatorialOfDate:
        result = projection.ProjectEquatorial(x, y, z, sx, sy);
        break;
    case LineFrame::J2000:
        result = projection.ProjectCatalogue(x, y, z, sx, sy);
        break;
    case LineFrame::Horizontal:
        result = projection.ProjectHorizontal(x, y, z, sx, sy);
        break;
    case LineFrame::Ecliptic: {
        const FixedVec e = projection.EclipticToEquatorial(x, y, z);
        result = projection.ProjectEquatorial(e.x, e.y, e.z, sx, sy);
        break;
    }
    }
    if (result != kProjected)
        return false;
    at = QPoint(sx, sy);
    return true;
}

QRect boxOf(int x1, int y1, int x2, int y2)
{
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void beginLayer(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
}

// A 1-unit pen: the palette colour on screen (as wide as a dot of a scaled
// screen), black on paper.
QPen layerPen(const SkyScene &scene, const LayerTarget &target, int paletteIndex, Qt::PenStyle style)
{
    return QPen(target.print ? QColor(Qt::black) : scene.color(paletteIndex), target.print ? 1 : scene.pixelUnit(),
                style);
}

// A label font of the given pixel height, its glyphs in the plain text
// colour, never blended into the sky.
QFont labelFont(const RenderResources &resources, int pixelHeight)
{
    QFont font = resources.font(pixelHeight);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Height of a label font that scales on paper and with the screen's pixel ratio.
int scaledFontHeight(const SkyScene &scene, const LayerTarget &target, int screenHeight)
{
    return target.print ? printFontHeight(screenHeight, scene.symbolUnit) : scene.scaled(screenHeight);
}

// A solid polyline with every vertex lit: QPainter may leave out the pixel
// where a steep segment meets a shallow one, which the old line drawing
// always painted.
void drawSolidRun(QPainter &painter, const QPoint *points, int count)
{
    painter.drawPolyline(points, count);
    painter.drawPoints(points, count);
}

// The buffer for runs of the line drawings: too big for the stack, and
// reused by every frame instead of being allocated. Drawing happens on the
// user-interface thread only.
std::span<QPoint> drawingRunBuffer()
{
    static std::array<QPoint, kDrawingRunCapacity> buffer;
    return buffer;
}

// Dotted lines of a scaled screen go straight into the picture (see
// drawDottedPolyline): the target's image when the pen is wider than a
// pixel, else null.
QImage *wideDottedTarget(const LayerTarget &target, const QPen &pen)
{
    const bool wide = !target.print && pen.style() == Qt::DotLine && pen.width() >= 2;
    return wide && target.image && target.painter && target.painter->device() == target.image ? target.image
                                                                                                : nullptr;
}

// A dotted run with the painter's pen, into `wide` when it is set.
void drawDottedRun(QPainter &painter, QImage *wide, const QPoint *points, int count)
{
    if (wide)
        drawDottedPolyline(*wide, points, count, painter.pen().width(), painter.pen().color().rgb());
    else
        painter.drawPolyline(points, count);
}

// A point list with end triples (GridLines, GreatCircle) in one frame;
// dotted runs go into `wideDotted` when it is set.
void drawTripleLines(QPainter &painter, const Projection &projection, std::span<const UnitVec16> points,
                     LineFrame frame, bool solid, QImage *wideDotted = nullptr)
{
    std::array<QPoint, kShortRunCapacity> run;
    collectRuns(
        run, static_cast<int>(points.size()), OnRejected::EndRun,
        [&](int i, QPoint &at) {
            const UnitVec16 p = points[static_cast<std::size_t>(i)];
            if (p.x == kLineEnd)
                return RunPoint::PenUp;
            return projectInFrame(projection, frame, p.x, p.y, p.z, at) ? RunPoint::Accepted : RunPoint::Rejected;
        },
        [&](const QPoint *line, int count) {
            if (solid)
                drawSolidRun(painter, line, count);
            else
                drawDottedRun(painter, wideDotted, line, count);
        });
}

// A fixed line drawing (boundaries, pictures): J2000 points, figures ended
// by x == -1, points off the screen skipped.
void drawFixedDrawing(const SkyScene &scene, const LayerTarget &target, const LineDrawing &drawing, int paletteIndex)
{
    QPainter &painter = *target.painter;
    beginLayer(painter);
    const QPen pen = layerPen(scene, target, paletteIndex, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(pen.color());
    QImage *const wide = wideDottedTarget(target, pen);
    const std::span<const LinePoint> points = drawing.points;
    collectRuns(
        drawingRunBuffer(), static_cast<int>(points.size()), OnRejected::Skip,
        [&](int i, QPoint &at) {
            const LinePoint p = points[static_cast<std::size_t>(i)];
            if (p.x == kFigureEnd)
                return RunPoint::PenUp;
            return projectInFrame(scene.projection, LineFrame::J2000, p.x, p.y, p.z, at) ? RunPoint::Accepted
                                                                                          : RunPoint::Rejected;
        },
        [&](const QPoint *line, int count) { drawDottedRun(painter, wide, line, count); });
}

// ---- Grid tables ----------------------------------------------------------------

enum class LongitudeLabels { Hours, Azimuth };

struct GridStyle {
    LineFrame frame;
    int paletteIndex;
    LongitudeLabels longitude;
    bool signedLatitude;
};

GridStyle gridStyle(GridKind kind)
{
    switch (kind) {
    case GridKind::EquatorialOfDate: return {LineFrame::EquatorialOfDate, slot::EquatorialGrid, LongitudeLabels::Hours, true};
    case GridKind::EquatorialJ2000: return {LineFrame::J2000, slot::EquatorialGrid, LongitudeLabels::Hours, true};
    case GridKind::Horizontal: return {LineFrame::Horizontal, slot::HorizontalGrid, LongitudeLabels::Azimuth, true};
    case GridKind::Ecliptic: break;
    }
    return {LineFrame::Ecliptic, slot::EclipticGrid, LongitudeLabels::Hours, false};
}

constexpr int kLongitudeLabelRows = 9;       // b = -80, -60, ..., 80
constexpr int kLongitudeLabelColumns = 24;   // l = 15, 30, ..., 360
constexpr int kLatitudeLabelColumns = 12;    // l = 0, 30, ..., 330
constexpr int kLatitudeLabelRows = 17;       // b = -80, -70, ..., 80

struct LabelPoint {
    int x, y, z;
};

// Label points and texts, computed once: a frame evaluates no sine and
// formats no text.
struct GridLabelTables {
    std::array<LabelPoint, kLongitudeLabelRows * kLongitudeLabelColumns> longitudePoints;
    std::array<LabelPoint, kLatitudeLabelColumns * kLatitudeLabelRows> latitudePoints;
    std::array<QString, 24> hours;          // "0h" .. "23h"
    std::array<QString, 24> azimuths;       // "0ﾟ", "15ﾟ", .. "345ﾟ"
    std::array<QString, 17> signedDegrees;  // "-80ﾟ" .. "+0ﾟ" .. "+80ﾟ"
    std::array<QString, 17> plainDegrees;   // "-80ﾟ" .. "0ﾟ" .. "80ﾟ"
};

LabelPoint labelPoint(int longitudeDegrees, int latitudeDegrees)
{
    const double l = radiansFromDegrees(longitudeDegrees);
    const double b = radiansFromDegrees(latitudeDegrees);
    return {fixedFromUnit(std::cos(b) * std::cos(l)), fixedFromUnit(-std::cos(b) * std::sin(l)),
            fixedFromUnit(std::sin(b))};
}

GridLabelTables buildGridLabelTables()
{
    GridLabelTables t;
    const QString degree = QString(QChar(0xFF9F));   // ﾟ
    for (int row = 0; row < kLongitudeLabelRows; ++row)
        for (int column = 0; column < kLongitudeLabelColumns; ++column)
            t.longitudePoints[static_cast<std::size_t>(row * kLongitudeLabelColumns + column)] =
                labelPoint(15 * (column + 1), -80 + 20 * row);
    for (int column = 0; column < kLatitudeLabelColumns; ++column)
        for (int row = 0; row < kLatitudeLabelRows; ++row)
            t.latitudePoints[static_cast<std::size_t>(column * kLatitudeLabelRows + row)] =
                labelPoint(30 * column, -80 + 10 * row);
    for (int i = 0; i < 24; ++i) {
        t.hours[static_cast<std::size_t>(i)] = QString::number(i) + QLatin1Char('h');
        t.azimuths[static_cast<std::size_t>(i)] = QString::number(15 * i) + degree;
    }
    for (int i = 0; i < 17; ++i) {
        const int b = -80 + 10 * i;
        t.plainDegrees[static_cast<std::size_t>(i)] = QString::number(b) + degree;
        t.signedDegrees[static_cast<std::size_t>(i)] = (b >= 0 ? QStringLiteral("+") : QString()) +
                                                       QString::number(b) + degree;
    }
    return t;
}

const GridLabelTables &gridLabelTables()
{
    static const GridLabelTables tables = buildGridLabelTables();
    return tables;
}

// ---- Horizon ------------------------------------------------------------------

struct DirectionLabel {
    const char16_t *text;
    int x, y;
};

constexpr std::array<DirectionLabel, kDirectionLabelCount> kDirections{{
    {u"南", kFixedUnit, 0},
    {u"南東", 23170, 23170},
    {u"東", 0, kFixedUnit},
    {u"北東", -23170, 23170},
    {u"北", -kFixedUnit, 0},
    {u"北西", -23170, -23170},
    {u"西", 0, -kFixedUnit},
    {u"南西", 23170, -23170},
}};

constexpr int kDirectionOffset = 10;

}  // namespace

// ---- Helpers ------------------------------------------------------------------

void drawDottedPolyline(QImage &image, const QPoint *points, int count, int unit, QRgb color)
{
    if (count < 2 || unit < 1 || image.depth() != 32 || image.isNull())
        return;
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // One step of the line: `unit` pixels across it, centred on it as a
    // wide pen is; `unit` steps along it make a dot.
    const int before = unit / 2;
    const auto step = [&](std::int64_t x, std::int64_t y, bool acrossRows) {
        const std::int64_t firstColumn = acrossRows ? x : x - before;
        const std::int64_t firstRow = acrossRows ? y - before : y;
        const std::int64_t left = std::max<std::int64_t>(firstColumn, 0);
        const std::int64_t right = std::min<std::int64_t>(firstColumn + (acrossRows ? 1 : unit), width);
        const std::int64_t top = std::max<std::int64_t>(firstRow, 0);
        const std::int64_t bottom = std::min<std::int64_t>(firstRow + (acrossRows ? unit : 1), height);
        for (std::int64_t row = top; row < bottom; ++row) {
            auto *line = reinterpret_cast<QRgb *>(bits + row * stride);
            for (std::int64_t column = left; column < right; ++column)
                line[column] = color;
        }
    };
    const std::int64_t period = 3 * static_cast<std::int64_t>(unit);
    std::int64_t phase = 0;  // steps along the polyline so far
    for (int k = 0; k + 1 < count; ++k) {
        const std::int64_t x0 = points[k].x(), y0 = points[k].y();
        const std::int64_t dx = points[k + 1].x() - x0, dy = points[k + 1].y() - y0;
        // Projected points lie within a few screens of the picture; far
        // beyond that a segment is left out, which keeps the products below
        // in range.
        constexpr std::int64_t kReach = std::int64_t(1) << 24;
        if (std::abs(x0) > kReach || std::abs(y0) > kReach || std::abs(x0 + dx) > kReach || std::abs(y0 + dy) > kReach)
            continue;
        // Steps along the major axis; the last segment also lights its end.
        const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
        const std::int64_t last = k + 2 == count ? steps : steps - 1;
        // Only the steps whose dot can touch the image are walked: a figure
        // may reach far beyond the screen.
        std::int64_t from = 0, to = last;
        const auto clip = [&](std::int64_t start, std::int64_t delta, std::int64_t size) {
            if (delta == 0) {
                if (start < -unit || start > size + unit)
                    to = -1;
                return;
            }
            // start + delta * i / steps within [-unit, size + unit].
            const std::int64_t lo = -unit - start, hi = size + unit - start;
            std::int64_t a = delta > 0 ? lo * steps / delta : hi * steps / delta;
            std::int64_t b = delta > 0 ? hi * steps / delta : lo * steps / delta;
            from = std::max(from, a - 1);
            to = std::min(to, b + 1);
        };
        if (steps > 0) {
            clip(x0, dx, width);
            clip(y0, dy, height);
        }
        // The axes' offsets at step i, rounded to the nearest pixel, halves
        // away from the start (the major axis moves one pixel a step).
        const auto along = [&](std::int64_t delta, std::int64_t i) {
            if (steps == 0)
                return std::int64_t(0);
            const std::int64_t twice = 2 * delta * i;
            return twice >= 0 ? (twice + steps) / (2 * steps) : -((-twice + steps) / (2 * steps));
        };
        const bool acrossRows = std::abs(dx) >= std::abs(dy);
        // Dot by dot: the first step of the pattern's "on" part at or after
        // `from`, then `unit` steps lit and `2 unit` dark.
        std::int64_t i = std::max<std::int64_t>(from, 0);
        std::int64_t into = (phase + i) % period;
        if (into >= unit) {
            i += period - into;
            into = 0;
        }
        for (; i <= to; i += period - into, into = 0) {
            const std::int64_t end = std::min(i + unit - into, to + 1);
            for (std::int64_t j = i; j < end; ++j)
                step(x0 + along(dx, j), y0 + along(dy, j), acrossRows);
        }
        phase += steps;
    }
}

int placeGridLabels(const Projection &projection, GridKind kind, std::span<GridLabel, kGridLabelCapacity> labels,
                    double pixelRatio)
{
    const GridStyle style = gridStyle(kind);
    const GridLabelTables &t = gridLabelTables();
    const int near = scaledPixels(4, pixelRatio);
    const int far = scaledPixels(10, pixelRatio);
    int count = 0;
    for (std::size_t i = 0; i < t.longitudePoints.size(); ++i) {
        const LabelPoint p = t.longitudePoints[i];
        QPoint at;
        if (!projectInFrame(projection, style.frame, p.x, p.y, p.z, at))
            continue;
        // l = 15 (column + 1) is labelled with 360 - l: hours 23 - column, or that many times 15 degrees.
        const std::size_t value = static_cast<std::size_t>(kLongitudeLabelColumns - 1) - i % kLongitudeLabelColumns;
        const QString &text = style.longitude == LongitudeLabels::Hours ? t.hours[value] : t.azimuths[value];
        labels[static_cast<std::size_t>(count++)] = {at + QPoint(near, near), &text};
    }
    for (std::size_t i = 0; i < t.latitudePoints.size(); ++i) {
        const LabelPoint p = t.latitudePoints[i];
        QPoint at;
        if (!projectInFrame(projection, style.frame, p.x, p.y, p.z, at))
            continue;
        const std::size_t row = i % kLatitudeLabelRows;
        const QString &text = style.signedLatitude ? t.signedDegrees[row] : t.plainDegrees[row];
        labels[static_cast<std::size_t>(count++)] = {at - QPoint(far, far), &text};
    }
    return count;
}

const QString &directionLabelText(int index)
{
    static const std::array<QString, kDirectionLabelCount> texts = [] {
        std::array<QString, kDirectionLabelCount> result;
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] = QString::fromUtf16(kDirections[i].text);
        return result;
    }();
    return texts[static_cast<std::size_t>(index)];
}

bool placeDirectionLabel(const Projection &projection, int index, QPoint &at, double pixelRatio)
{
    const DirectionLabel &label = kDirections[static_cast<std::size_t>(index)];
    int x = 0, y = 0;
    if (projection.ProjectHorizontal(label.x, label.y, 0, x, y) != kProjected)
        return false;
    const int offset = scaledPixels(kDirectionOffset, pixelRatio);
    x += x < projection.screenWidth / 2 ? -offset : offset;
    y += y < projection.screenHeight / 2 ? -offset : offset;
    at = QPoint(x, y);
    return true;
}

int centerMarkRadius(const Projection &projection, std::string_view centerRadiusText)
{
    const int cx = projection.screenWidth / 2;
    const int cy = projection.screenHeight / 2;
    double azimuth = projection.viewAzimuthDegrees;
    double altitude = projection.viewAltitudeDegrees;
    projection.ScreenToHorizontal(cx, cy, azimuth, altitude);

    // Measure upwards, or downwards when upwards would pass the zenith.
    const double radius = decimalReal(centerRadiusText);
    const double test = altitude + radius >= 90 ? altitude - radius : altitude + radius;
    const FixedVec point = horizontalDirection(azimuth, test);
    int x = 0, y = 0;
    projection.ProjectHorizontal(point.x, point.y, point.z, x, y);
    return std::abs(y - cy);
}

// ---- Layers -------------------------------------------------------------------

void DrawConstellationLines(const SkyScene &scene, const LayerTarget &target)
{
    QPainter &painter = *target.painter;
    beginLayer(painter);
    painter.setPen(layerPen(scene, target, slot::ConstellationLines, Qt::SolidLine));
    const std::span<const std::int16_t> list = scene.catalogue.constellationLines();
    const std::span<const StarRecord> stars = scene.catalogue.stars();
    std::array<QPoint, kShortRunCapacity> run;
    collectRuns(
        run, static_cast<int>(list.size()), OnRejected::EndRun,
        [&](int i, QPoint &at) {
            const int star = list[static_cast<std::size_t>(i)];
            if (star < 0)
                return RunPoint::PenUp;
            // An index past the catalogue names no star: the figure breaks there.
            if (static_cast<std::size_t>(star) >= stars.size())
                return RunPoint::Rejected;
            const UnitVec16 d = stars[static_cast<std::size_t>(star)].dir;
            return projectInFrame(scene.projection, LineFrame::J2000, d.x, d.y, d.z, at) ? RunPoint::Accepted
                                                                                          : RunPoint::Rejected;
        },
        [&](const QPoint *line, int count) { drawSolidRun(painter, line, count); });
}

void DrawConstellationNames(const SkyScene &scene, const LayerTarget &target)
{
    const ViewSettings &view = scene.settings.view;
    if (view.seizaName1 == 0 && view.seizaName2 == 0 && view.seizaName3 == 0)
        return;
    QPainter &painter = target.textPainter();
    beginLayer(painter);
    painter.setFont(labelFont(scene.resources, scaledFontHeight(scene, target, 13)));
    painter.setPen(target.print ? QColor(Qt::black) : scene.color(slot::ConstellationNames));
    painter.setBackgroundMode(Qt::TransparentMode);
    const int step = scene.scaled(20 * scene.symbolUnit);
    const RenderResources &texts = scene.resources;
    const std::span<const ConstellationRecord> records = scene.catalogue.constellations();
    const std::size_t count = std::min({records.size(), texts.constellationJapanese.size(),
                                        texts.constellationAbbreviation.size(), texts.constellationLatin.size()});
    const int fontHeight = scaledFontHeight(scene, target, 13);
    const QRgb color = target.print ? 0xFF000000u : scene.rgb(slot::ConstellationNames);
    const auto name = [&](QPoint at, int dy, const QString &text, int order) {
        if (scene.labels)
            scene.labels->add(LabelRank::Constellation, order, at, 0, {at.x(), at.y() + dy}, text, fontHeight, color,
                              false);
        else
            drawTextTopLeft(painter, at.x(), at.y() + dy, text);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const UnitVec16 d = records[i].labelDir;
        QPoint at;
        if (!projectInFrame(scene.projection, LineFrame::J2000, d.x, d.y, d.z, at))
            continue;
        // The Japanese name of every constellation before the other forms.
        const int n = static_cast<int>(i);
        if (view.seizaName1 != 0)
            name(at, 0, texts.constellationJapanese[i], n);
        if (view.seizaName2 != 0)
            name(at, step, texts.constellationAbbreviation[i], n + 100);
        if (view.seizaName3 != 0)
            name(at, -step, texts.constellationLatin[i], n + 200);
    }
}

void DrawBoundaries(const SkyScene &scene, const LayerTarget &target)
{
    drawFixedDrawing(scene, target, scene.catalogue.constellationBoundaries(), slot::Boundaries);
}

void DrawConstellationPictures(const SkyScene &scene, const LayerTarget &target)
{
    drawFixedDrawing(scene, target, scene.catalogue.constellationPictures(), slot::Pictures);
}

void DrawGrid(const SkyScene &scene, const LayerTarget &target, GridKind kind)
{
    const GridStyle style = gridStyle(kind);
    QPainter &painter = *target.painter;
    beginLayer(painter);
    const QPen pen = layerPen(scene, target, style.paletteIndex, Qt::DotLine);
    painter.setPen(pen);
    painter.setBackground(QColor(Qt::black));
    painter.setBackgroundMode(Qt::TransparentMode);
    drawTripleLines(painter, scene.projection, scene.catalogue.gridLines(), style.frame, false,
                    wideDottedTarget(target, pen));

    if (scene.settings.view.gridScale != 1)
        return;
    QPainter &text = target.textPainter();
    beginLayer(text);
    // The grid labels keep their size on paper.
    text.setFont(labelFont(scene.resources, scene.scaled(11)));
    text.setPen(target.print ? QColor(Qt::black) : kLabelGrey);
    text.setBackgroundMode(Qt::TransparentMode);
    std::array<GridLabel, kGridLabelCapacity> labels;
    const int count = placeGridLabels(scene.projection, kind, labels, scene.pixelRatio);
    for (int i = 0; i < count; ++i) {
        const GridLabel &label = labels[static_cast<std::size_t>(i)];
        drawTextTopLeft(text, label.at.x(), label.at.y(), *label.text);
    }
}

void DrawGreatCircle(const SkyScene &scene, const LayerTarget &target, CircleKind kind)
{
    struct CircleStyle {
        LineFrame frame;
        int paletteIndex;
    };
    const CircleStyle style = kind == CircleKind::EquatorOfDate  ? CircleStyle{LineFrame::EquatorialOfDate, slot::Equator}
                              : kind == CircleKind::EquatorJ2000 ? CircleStyle{LineFrame::J2000, slot::Equator}
                                                                 : CircleStyle{LineFrame::Ecliptic, slot::Ecliptic};
    QPainter &painter = *target.painter;
    beginLayer(painter);
    painter.setPen(layerPen(scene, target, style.paletteIndex, Qt::SolidLine));
    painter.setBackground(QColor(Qt::black));
    drawTripleLines(painter, scene.projection, scene.catalogue.greatCircle(), style.frame, true);
}

void groundOutline(const Projection &projection, GroundOutline &ground)
{
    // Down to the bottom edge under the first horizon point, along the
    // horizon, and down again under the last one.
    for (int k = 0; k < kHorizonPoints; ++k) {
        const double t = radiansFromDegrees(10 * k - projection.viewAzimuthDegrees - 90);
        int x = 0, y = 0;
        projection.ProjectHorizontal(fixedFromUnit(std::cos(t)), fixedFromUnit(-std::sin(t)), 0,
                                     x, y);
        ground[static_cast<std::size_t>(k + 1)] = QPoint(x, y);
    }
    ground.front() = QPoint(ground[1].x(), projection.screenHeight);
    ground.back() = QPoint(ground[kHorizonPoints].x(), projection.screenHeight);
}

bool insideOutline(std::span<const QPoint> outline, QPoint p)
{
    // Even-odd crossings of a ray to the right, as the ground is filled.
    bool inside = false;
    const std::size_t n = outline.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const QPoint a = outline[i], b = outline[j];
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            const double x = a.x() + double(p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (p.x() < x)
                inside = !inside;
        }
    }
    return inside;
}

void DrawHorizon(const SkyScene &scene, const LayerTarget &target)
{
    const ViewSettings &view = scene.settings.view;
    if (view.horizon == 0)
        return;
    const Projection &projection = scene.projection;
    QPainter &painter = *target.painter;
    beginLayer(painter);

    GroundOutline ground;
    groundOutline(projection, ground);
    const QPoint *horizon = ground.data() + 1;

    if (!target.print) {
        if (view.horizonPaint != 0) {
            painter.setPen(QPen(scene.color(slot::HorizonFill), 1));
            painter.setBrush(scene.color(slot::HorizonFill));
            painter.drawPolygon(ground.data(), static_cast<int>(ground.size()), Qt::OddEvenFill);
        } else {
            painter.setPen(QPen(scene.color(slot::Horizon), scene.pixelUnit()));
            drawSolidRun(painter, horizon, kHorizonPoints);
        }
    } else {
        // On paper the ground is blanked, and the horizon is always a line.
        if (view.horizonPaint != 0) {
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(Qt::white);
            painter.drawPolygon(ground.data(), static_cast<int>(ground.size()), Qt::OddEvenFill);
        }
        painter.setPen(QPen(Qt::black, 1));
        drawSolidRun(painter, horizon, kHorizonPoints);
    }

    if (view.direction == 0)
        return;
    QPainter &text = target.textPainter();
    beginLayer(text);
    text.setFont(labelFont(scene.resources, scaledFontHeight(scene, target, 13)));
    text.setPen(target.print ? QColor(Qt::black) : scene.color(slot::DirectionMarks));
    text.setBackgroundMode(Qt::TransparentMode);
    for (int i = 0; i < kDirectionLabelCount; ++i) {
        QPoint at;
        if (placeDirectionLabel(projection, i, at, scene.pixelRatio))
            drawTextTopLeft(text, at.x(), at.y(), directionLabelText(i));
    }
}

void DrawCenterMark(const SkyScene &scene, const LayerTarget &target)
{
    const Projection &projection = scene.projection;
    QPainter &painter = *target.painter;
    beginLayer(painter);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(layerPen(scene, target, slot::CenterMark, Qt::DotLine));
    painter.setBackground(QColor(Qt::black));

    const int cx = projection.screenWidth / 2;
    const int cy = projection.screenHeight / 2;
    const int r = centerMarkRadius(projection, scene.settings.view.centerRadius);
    if (r <= 0)
        return;   // an empty box draws nothing
    painter.drawEllipse(boxOf(cx - r, cy - r, cx + r, cy + r));
    if (scene.settings.view.crossLine != 0) {
        painter.drawLine(cx, cy - r, cx, cy + r);
        painter.drawLine(cx - r, cy, cx + r, cy);
    }
}

void DrawUserDrawings(const SkyScene &scene, const LayerTarget &target, bool suppress)
{
    const SkyEditorView &editor = scene.editor;
    if (suppress || editor.drawings == nullptr)
        return;
    QPainter &painter = *target.painter;
    beginLayer(painter);
    // Lines as wide as a dot; the marks grow with the pixel ratio.
    const int width = scene.pixelUnit();
    const int near = scene.scaled(2);
    const int far = scene.scaled(3);
    const int arm = scene.scaled(1);
    painter.setBrush(kDrawingBlue);
    painter.setPen(QPen(kDrawingBlue, width));
    const int highlighted = editor.visible ? editor.selected : -1;
    const std::span<QPoint> buffer = drawingRunBuffer();

    const std::vector<UserDrawing> &drawings = *editor.drawings;
    for (std::size_t d = 0; d < drawings.size(); ++d) {
        // The editor makes its points from the horizontal frame, so they are
        // directions of date. A figure ends at its end mark, or with its
        // points; what does not fit the buffer is left out.
        int n = 0;
        for (const LinePoint p : drawings[d].points) {
            if (p.x == kFigureEnd || static_cast<std::size_t>(n) == buffer.size())
                break;
            QPoint at;
            if (projectInFrame(scene.projection, LineFrame::EquatorialOfDate, p.x, p.y, p.z, at))
                buffer[static_cast<std::size_t>(n++)] = at;
        }
        if (n < 2)
            continue;
        painter.setPen(QPen(static_cast<int>(d) == highlighted ? kDrawingRed : kDrawingBlue, width));
        drawSolidRun(painter, buffer.data(), n);
        painter.setPen(QPen(kLabelGrey, width));

        const QPoint first = buffer[0];
        const QPoint last = buffer[static_cast<std::size_t>(n - 1)];
        const auto square = [&](QPoint p) {
            painter.drawRect(boxOf(p.x() - near, p.y() - near, p.x() + far, p.y() + far));
        };
        if (editor.editMode) {
            for (int i = 1; i < n - 1; ++i)
                square(buffer[static_cast<std::size_t>(i)]);
            painter.setPen(QPen(kDrawingYellow, width));
            square(first);
            square(last);
        } else if (editor.joinMode) {
            painter.setPen(QPen(kDrawingYellow, width));
            for (const QPoint end : {last, first}) {
                const std::array<QPoint, 5> plus{end, end + QPoint(arm, 0), end + QPoint(-arm, 0),
                                                 end + QPoint(0, arm), end + QPoint(0, -arm)};
                painter.drawPoints(plus.data(), static_cast<int>(plus.size()));
            }
        }
    }
}

}  // namespace nocturva
