/*
 * Draws the sky view's picture into SkyFrame's images and returns the status texts for it.
 * ComposeFrame advances the model to its settings' instant, which also recolours the palette, and
 * FrameComposer::draw then paints over a projection scaled to the device pixel ratio. In print
 * mode that is the print look on white; otherwise it is the background, then stars and solar
 * system (into the trail images while trails are on), grids, constellations, names, labels and the
 * horizon, in that order. With label avoidance on, labels are gathered by the model's label placer
 * between beginLabels and placeLabels.
 */
#include "render/ComposeFrame.h"

#include "common/DecimalText.h"
#include "common/WorkDir.h"
#include "render/LineLayers.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace nocturva {
namespace {

// Sun altitude in degrees below which the Milky Way is drawn; at exactly -18 it is not.
constexpr double kNightAltitude = -18;

// Forwards the values unchanged to QString::asprintf, so each must match its format, as %lf does a
// double.
QString formatted(const char *format, auto... values)
{
    return QString::asprintf(format, values...);
}

// Copies the trails onto the picture: clear every trail pixel (AND with the
// mask), then add the trail colours (OR).
void mergeTrails(QImage &sky, const QImage &trail, const QImage &mask)
{
    // All three images must have the same size; draw() makes trail_ and mask_ at sky_'s size
    // before this runs.
    for (int y = 0; y < sky.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(sky.scanLine(y));
        const auto *t = reinterpret_cast<const QRgb *>(trail.constScanLine(y));
        const auto *m = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        // A white mask pixel keeps the sky pixel and a black one clears it before the trail colour
        // is ORed in; the alpha byte is forced to 0xFF so the result stays opaque.
        for (int x = 0; x < sky.width(); ++x)
            out[x] = ((out[x] & m[x]) | t[x]) | 0xFF000000u;
    }
}

}  // namespace

void DrawGridsAndCircles(const SkyScene &scene, const LayerTarget &target)
{
    const ViewSettings &view = scene.settings.view;
    // Drawn in this order, so a later grid or circle lies over an earlier one where they cross.
    if (view.line1 != 0)
        DrawGrid(scene, target, GridKind::EquatorialOfDate);
    if (view.line1J2000 != 0)
        DrawGrid(scene, target, GridKind::EquatorialJ2000);
    if (view.line3 != 0)
        DrawGrid(scene, target, GridKind::Horizontal);
    if (view.line2 != 0)
        DrawGrid(scene, target, GridKind::Ecliptic);
    if (view.line4 != 0)
        DrawGreatCircle(scene, target, CircleKind::EquatorOfDate);
    if (view.line4J2000 != 0)
        DrawGreatCircle(scene, target, CircleKind::EquatorJ2000);
    if (view.line5 != 0)
        DrawGreatCircle(scene, target, CircleKind::Ecliptic);
}

void beginLabels(const SkyModel &model, SkyScene &scene)
{
    // Cleared first, so with LabelAvoid off the layers find no placer and draw their labels
    // themselves.
    scene.labels = nullptr;
    if (model.settings.view.labelAvoid == 0)
        return;
    // The placer covers the whole screen of the scene's projection, which is in device pixels on a
    // scaled screen.
    model.labelPlacer.begin(QRect(0, 0, scene.projection.screenWidth, scene.projection.screenHeight), scene.scaled(2));
    scene.labels = &model.labelPlacer;
}

void placeLabels(const SkyModel &model, const SkyScene &scene, QPainter &painter, bool print)
{
    if (!scene.labels)
        return;
    const ViewSettings &view = model.settings.view;
    // The ground outline is handed to the placer only when the horizon is drawn painted.
    if (view.horizon != 0 && view.horizonPaint != 0) {
        GroundOutline ground;
        groundOutline(scene.projection, ground);
        model.labelPlacer.setGround(ground);
    }
    if (view.horizon != 0 && view.direction != 0) {
        // The direction labels are drawn with the horizon, after the others,
        // at fixed places; the others keep off them.
        const QFont font = model.resources.font(print ? printFontHeight(13, scene.symbolUnit) : scene.scaled(13));
        const QFontMetrics metrics(font, painter.device());
        for (int i = 0; i < kDirectionLabelCount; ++i) {
            QPoint at;
            // Only the directions for which placeDirectionLabel finds a place are reserved.
            if (placeDirectionLabel(scene.projection, i, at, scene.pixelRatio))
                model.labelPlacer.reserve(
                    QRect(at, QSize(metrics.horizontalAdvance(directionLabelText(i)), metrics.height())));
        }
    }
    model.labelPlacer.place(painter, model.resources, print);
}

LoadResult SkyModel::loadCatalogue(const std::filesystem::path &directory, MessageSink &messages)
{
    // A file that stops the start-up is reported with the way back to the
    // shipped copy.
    const LoadResult result = catalogue.load(directory, messages, {}, shippedDataDir());
    // On failure the resources and the scale table are left as they were.
    if (result.loaded) {
        resources.prepare(catalogue);
        // A pointer into the catalogue's data, set again after each successful load.
        projection.scaleTable = catalogue.scaleTable().data();
    }
    return result;
}

SkyScene SkyModel::scene(int symbolUnit, int footerScale) const
{
    // The model's own projection at pixel ratio 1.
    return scene(projection, symbolUnit, footerScale, 1);
}

SkyScene SkyModel::scene(const Projection &over, int symbolUnit, int footerScale, double pixelRatio) const
{
    SkyScene s{over, catalogue, settings, state, palette, resources, symbolUnit, footerScale, labelConstellation, editor};
    // pixelRatio is not part of the aggregate initialisation, so it is set afterwards.
    s.pixelRatio = pixelRatio;
    return s;
}

void SkyFrame::discard()
{
    // Empty images match no screen size, so the next draw makes all three afresh.
    sky_ = QImage();
    trail_ = QImage();
    mask_ = QImage();
}

void SkyFrame::discardTrails()
{
    // The next draw with trails on starts them black with a white mask.
    trail_ = QImage();
}

int moonImageIndex(double f, double moonAltitudeDegrees)
{
    // Eight phases from the elongation, new Moon (image 4) first.
    int index;
    // Bins of 45 degrees centred on multiples of 45: f=90 gives 6, f=200 gives 0, and f=350 or any
    // negative f gives 4.
    if (f >= 337.5 || f < 22.5)
        index = 4;
    else if (f < 67.5)
        index = 5;
    else if (f < 112.5)
        index = 6;
    else if (f < 157.5)
        index = 7;
    else if (f < 202.5)
        index = 0;
    else if (f < 247.5)
        index = 1;
    else if (f < 292.5)
        index = 2;
    else
        index = 3;
    // Below the horizon adds 8: f=90 with the Moon at -5 degrees gives 14.
    return moonAltitudeDegrees < 0 ? index + 8 : index;
}

void viewSizeDegrees(const Projection &projection, double &widthDegrees, double &heightDegrees)
{
    widthDegrees = heightDegrees = 0;
    // An empty screen leaves both sizes at 0.
    if (projection.screenWidth < 1 || projection.screenHeight < 1)
        return;
    // Pixels to 90 degrees, times the pixel ratio on a scaled screen.
    const double a = 8191 / projection.divisor * projection.pixelRatio();
    // Half the screen in pixels over a, times 180, capped at 180: with a at 400 and a width of
    // 1000, 500/400*180 = 225 is capped to 180; the integer halving drops an odd pixel.
    widthDegrees = std::min(180.0, double(projection.screenWidth / 2) / a * 180);
    heightDegrees = std::min(180.0, double(projection.screenHeight / 2) / a * 180);
}

SkyInstant SkyModel::advance()
{
    const SkyInstant instant = AdvanceSky(settings, projection, catalogue, state);
    // The Sun sets the sky's colours.
    palette.applyTwilight(instant.twilightLevel);
    return instant;
}

// Runs the drawing steps with the frame's images.
struct FrameComposer {
    // A friend of SkyFrame, so this is where the three images are reached.
    static FrameStatus draw(const SkyModel &model, const SkyInstant &instant, SkyFrame &frame, double pixelRatio);
};

FrameStatus FrameComposer::draw(const SkyModel &model, const SkyInstant &instant, SkyFrame &frame, double pixelRatio)
{
    // The layers draw over the view at device pixels; at ratio 1 that is
    // the model's own projection.
    const Projection projection = model.projection.atPixelRatio(pixelRatio);
    const double ratio = projection.pixelRatio();
    const ViewSettings &view = model.settings.view;
    FrameStatus status;

    const double h = instant.sunAltitudeDegrees;
    status.sunAltitudeDegrees = h;
    status.moonAltitudeDegrees = instant.moonAltitudeDegrees;
    // A Sun at exactly 0 degrees counts as above the horizon.
    status.sunImage = h >= 0 ? 0 : 1;
    status.twilightLevel = instant.twilightLevel;
    status.sunAltitudeText = formatted("%.1lf\uFF9F", h);

    // The images, made when absent. The trails exist only while they are
    // kept: switching them off discards them, so they start afresh.
    const QSize size(std::max(projection.screenWidth, 1), std::max(projection.screenHeight, 1));
    // Reallocated and filled black only on a size change; otherwise the previous picture is drawn
    // over.
    if (frame.sky_.size() != size) {
        frame.sky_ = QImage(size, QImage::Format_RGB32);
        frame.sky_.fill(0xFF000000u);
    }
    // The layers paint device pixels; the ratio is set again when the
    // picture is done.
    frame.sky_.setDevicePixelRatio(1);
    const bool trails = view.kiseki != 0;
    if (!trails) {
        frame.trail_ = QImage();
        frame.mask_ = QImage();
    } else if (frame.trail_.size() != size || frame.mask_.size() != size) {
        frame.trail_ = QImage(size, QImage::Format_RGB32);
        frame.trail_.fill(0xFF000000u);
        frame.mask_ = QImage(size, QImage::Format_RGB32);
        frame.mask_.fill(0xFFFFFFFFu);
    }

    if (model.settings.print.prMode != 0) {
        // White paper, then DrawPrint over the device projection, with both units taken from
        // pixelUnitOf(ratio).
        fillPicture(frame.sky_, 0xFFFFFFFFu);
        QPainter painter(&frame.sky_);
        // The paper look, footer included, grows by whole units on a scaled screen.
        DrawPrint(model, projection, painter, pixelUnitOf(ratio), pixelUnitOf(ratio));
        // Paper is never dimmed for daylight.
        status.starLimit = static_cast<int>(std::trunc(decimalReal(view.starBright) * 10));
    } else {
        SkyScene scene = model.scene(projection, 1, 1, ratio);
        beginLabels(model, scene);
        QPainter sky(&frame.sky_);
        sky.setRenderHint(QPainter::Antialiasing, false);
        sky.setBackgroundMode(Qt::TransparentMode);
        LayerTarget onSky;
        onSky.painter = &sky;
        onSky.image = &frame.sky_;
        onSky.labels = &sky;

        // Background: the sky gradient by day and in twilight, black at night
        // or without the horizon; the Milky Way only in full darkness.
        int starOffset = 0;
        const bool milkyWay = view.milkyWay != 0 && h < kNightAltitude;
        if (view.horizon != 0 && view.earthLight != 0) {
            fillPicture(frame.sky_, scene.rgb(SkyPalette::kFirstGradient));
            if (!milkyWay) {
                DrawSkyGlow(scene, onSky, true, true);
                DrawSkyGlow(scene, onSky, true, false);
            } else {
                DrawSkyGlow(scene, onSky, false, true);
                DrawMilkyWay(scene, onSky);
                DrawSkyGlow(scene, onSky, false, false);
            }
            // Zero at the last twilight level and negative before it; without the horizon's earth
            // light it stays 0 for starLimitTenths.
            starOffset = status.twilightLevel - (kTwilightLevels - 1);
        } else {
            fillPicture(frame.sky_, 0xFF000000u);
            if (milkyWay)
                DrawMilkyWay(scene, onSky);
        }

        std::optional<QPainter> trail, mask;
        // Stars and the solar system draw through points: onto the sky normally, or into trail_
        // with its mask while trails are on.
        LayerTarget points = onSky;
        if (trails) {
            trail.emplace(&frame.trail_);
            mask.emplace(&frame.mask_);
            trail->setRenderHint(QPainter::Antialiasing, false);
            mask->setRenderHint(QPainter::Antialiasing, false);
            trail->setBackgroundMode(Qt::TransparentMode);
            mask->setBackgroundMode(Qt::TransparentMode);
            points.painter = &*trail;
            points.image = &frame.trail_;
            points.mask = &frame.mask_;
            points.maskPainter = &*mask;
        }

        DrawUserDrawings(scene, onSky, false);
        if (model.settings.view.centerMark != 0)
            DrawCenterMark(scene, onSky);
        const int limit = starLimitTenths(view.starBright, starOffset);
        status.starLimit = limit;
        DrawStars(scene, points, limit);
        // Deep-sky objects and constellations appear only with earth light off or the Sun at or
        // below the horizon.
        const bool dark = view.earthLight == 0 || h <= 0;
        if (dark && view.seiun != 0)
            DrawDeepSky(scene, onSky);
        if (view.wakusei != 0)
            DrawSolarSystem(scene, points, limit);
        if (trails) {
            // Every painter is ended before mergeTrails touches the scan lines; sky is begun again
            // and its hints set again, since QPainter::begin starts from default settings.
            trail->end();
            mask->end();
            sky.end();
            mergeTrails(frame.sky_, frame.trail_, frame.mask_);
            sky.begin(&frame.sky_);
            sky.setRenderHint(QPainter::Antialiasing, false);
            sky.setBackgroundMode(Qt::TransparentMode);
        }

        DrawGridsAndCircles(scene, onSky);

        if (dark) {
            if (view.seizaOutline != 0)
                DrawBoundaries(scene, onSky);
            if (view.seizaPic != 0)
                DrawConstellationPictures(scene, onSky);
            if (view.seizaLine1 != 0)
                DrawConstellationLines(scene, onSky);
            DrawConstellationNames(scene, onSky);
        }
        if (view.starName4 != 0)
            DrawStarNames(scene, onSky, limit);
        if (view.wakusei != 0 && view.wakuseiName != 0)
            DrawSolarSystemNames(scene, onSky);
        // Labels are placed after every layer that adds them and before the horizon, which is
        // drawn over them.
        placeLabels(model, scene, sky, false);
        DrawHorizon(scene, onSky);
    }

    // The ratio asked for when the projection honoured it (to its 256ths),
    // so that a window can tell that the picture was made for its screen.
    frame.sky_.setDevicePixelRatio(std::abs(ratio - pixelRatio) < 1.0 / kPixelScaleOne ? pixelRatio : ratio);

    // Status texts.
    const SimulatedTime &t = model.settings.time;
    status.dateText = formatted("%4d/%2d/%2d %2d:%02d", decimalInt(t.year), decimalInt(t.month), decimalInt(t.day),
                                decimalInt(t.hour), decimalInt(t.minute));
    double width = 0, height = 0;
    // The model's logical projection, so the degrees are the same at any pixel ratio.
    viewSizeDegrees(model.projection, width, height);
    status.fieldOfViewText = formatted("%5.1lf\uFF9F\u00D7%5.1lf\uFF9F", width, height);
    // The elongation comes from the state left by advance, the altitude from the instant.
    status.moonImage = moonImageIndex(model.state.moonElongationDegrees, instant.moonAltitudeDegrees);
    return status;
}

FrameStatus DrawFrame(const SkyModel &model, const SkyInstant &instant, SkyFrame &frame, double pixelRatio)
{
    return FrameComposer::draw(model, instant, frame, pixelRatio);
}

FrameStatus ComposeFrame(SkyModel &model, SkyFrame &frame, double pixelRatio)
{
    // ComposeFrame changes the model's state and palette through advance, while DrawFrame only
    // reads the model, so it can draw a given instant again.
    const SkyInstant instant = model.advance();
    return DrawFrame(model, instant, frame, pixelRatio);
}

}  // namespace nocturva
