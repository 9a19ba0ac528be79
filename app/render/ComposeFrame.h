// Frame composition: the whole sky picture, layer by layer, into the
// off-screen SkyImage, and the status texts that describe it. The window's
// paint only copies the SkyImage.
#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "render/LabelPlacer.h"
#include "render/SkyPalette.h"
#include "render/SkyScene.h"
#include "sky/Projection.h"
#include "sky/SkyAdvance.h"
#include "sky/SkyState.h"

#include <QImage>
#include <QString>

class QPainter;

namespace nocturva {

// Everything the sky view owns and draws from.
struct SkyModel {
    Catalogue catalogue;
    Settings settings;
    Projection projection;
    SkyState state;
    SkyPalette palette;
    RenderResources resources;
    SkyEditorView editor;
    int labelConstellation = 0;   // star labels only for this constellation; 0 = all
    // Scratch of the drawing: its buffers outlive a frame, so that placing
    // labels allocates nothing once they have grown.
    mutable LabelPlacer labelPlacer;

    // Loads the catalogue of a directory and prepares its texts; the
    // projection's scale table points into it afterwards.
    LoadResult loadCatalogue(const std::filesystem::path &directory, MessageSink &messages);
    // The palette's user colours from the settings.
    void applyColors() { palette.applyUserColors(settings.color); }
    // Moves the model to the settings' instant (AdvanceSky) and gives the
    // palette the sky colours of its twilight level.
    SkyInstant advance();

    SkyScene scene(int symbolUnit = 1, int footerScale = 1) const;
    // The scene over another projection of the same view (the device-pixel
    // one of a scaled screen) at a pixel ratio.
    SkyScene scene(const Projection &over, int symbolUnit, int footerScale, double pixelRatio) const;
};

// The three off-screen images of the sky view: the picture, the bulb-shutter
// trails and their mask (black where a trail point is, white elsewhere).
// Created at the first composition, discarded on every resize. They have
// device pixels: on a screen scaled 2x twice the logical size each way, and
// the picture carries its device pixel ratio so that it is painted unscaled.

class SkyFrame {
public:
    // All three images, as on a resize.
    void discard();
    // The bulb-shutter trails only, as on a change of the view on the sky.
    void discardTrails();
    const QImage &image() const { return sky_; }

private:
    friend struct FrameComposer;
    QImage sky_;
    QImage trail_;
    QImage mask_;
};

// What the status bar shows of a composed picture.
struct FrameStatus {
    QString dateText;           // "%4d/%2d/%2d %2d:%02d"
    QString sunAltitudeText;    // "%.1lfﾟ"
    QString fieldOfViewText;    // "%5.1lfﾟ×%5.1lfﾟ"
    int sunImage = 0;           // 0 above the horizon, 1 below
    int moonImage = 0;          // 0..7 by phase, plus 8 below the horizon
    double sunAltitudeDegrees = 0;
    double moonAltitudeDegrees = 0;
    int twilightLevel = 0;
    int starLimit = 0;          // tenths of a magnitude
};

// Draws the model as it stands, advanced to `instant`, into the frame at
// the projection's screen size (logical pixels) times `pixelRatio` (device
// pixels per logical pixel, 2 on a screen scaled 2x): the same view, finer,
// with fonts, offsets, dots and lines grown to match. At ratio 1 the picture
// is the plain one. Nothing of the model changes.
FrameStatus DrawFrame(const SkyModel &model, const SkyInstant &instant, SkyFrame &frame, double pixelRatio = 1);
// The redraw: the model advanced to its settings' instant, then drawn.
FrameStatus ComposeFrame(SkyModel &model, SkyFrame &frame, double pixelRatio = 1);

// The black-on-white picture for the printer (and the print preview) into
// painter, at the projection's current size and magnification: DrawPrint
// draws the model as it stands, ComposePrint advances it first. The second
// DrawPrint draws over another projection of the same view.
void DrawPrint(const SkyModel &model, QPainter &painter, int symbolUnit, int footerScale);
void DrawPrint(const SkyModel &model, const Projection &over, QPainter &painter, int symbolUnit, int footerScale);
void ComposePrint(SkyModel &model, QPainter &painter, int symbolUnit, int footerScale);

// With LabelAvoid on, points the scene's layers at the model's label placer
// and starts it for a picture of the scene's projection size; otherwise the layers
// draw their labels where they always have.
void beginLabels(const SkyModel &model, SkyScene &scene);
// Places and draws the labels collected since beginLabels(), keeping them off
// the horizon's direction labels.
void placeLabels(const SkyModel &model, const SkyScene &scene, QPainter &painter, bool print);

// The coordinate grids and great circles that are switched on, in their
// fixed order: RA/Dec of date, RA/Dec J2000, altitude/azimuth, ecliptic grid,
// equator of date, equator J2000, ecliptic.
void DrawGridsAndCircles(const SkyScene &scene, const LayerTarget &target);

// Pieces of the composition that the status bar and other windows use
// (bodyAltitudeDegrees comes with SkyAdvance.h).
int moonImageIndex(double elongationDegrees, double moonAltitudeDegrees);
// View width and height in degrees for the projection's size and divisor.
void viewSizeDegrees(const Projection &projection, double &widthDegrees, double &heightDegrees);

}  // namespace nocturva
