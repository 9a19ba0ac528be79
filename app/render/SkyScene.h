// What every drawing layer reads and where it draws.
//
// A layer is a free function (scene, target, ...). The scene is the sky view
// as the layers see it: projection, catalogue, settings, sky state, palette
// and the prepared fonts, texts and symbols. The target says where to draw:
// on screen a QPainter on an RGB32 image whose pixels the layer may also
// write directly; in print a QPainter on the page (or the preview image),
// black on white, sizes scaled by the symbol unit.
#pragma once

#include "catalogue/CatalogueRecords.h"
#include "catalogue/LineDrawingFile.h"  // UserDrawing: a figure of the sky editor
#include "render/SkyPalette.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

class QPainter;

namespace nocturva {

class Catalogue;
class LabelPlacer;
struct Projection;
struct Settings;
struct SkyState;

// `pixels` logical pixels at `ratio` device pixels per logical pixel,
// rounded; exactly `pixels` at ratio 1.
inline int scaledPixels(int pixels, double ratio)
{
    return ratio == 1 ? pixels : static_cast<int>(std::lround(pixels * ratio));
}
inline int pixelUnitOf(double ratio)
{
    return std::max(1, static_cast<int>(std::lround(ratio)));
}

// What the sky editor shows, as far as drawing needs it.
struct SkyEditorView {
    const std::vector<UserDrawing> *drawings = nullptr;
    bool visible = false;      // the editor window is open: its selection is highlighted
    int selected = -1;         // index of the selected drawing
    bool editMode = false;     // 編集: vertex squares
    bool joinMode = false;     // 接続: end marks; the printout leaves the drawings out
};

// Fonts, texts and symbols prepared once, so that a frame converts no text
// and builds no bitmap.
class RenderResources {
public:
    RenderResources();

    // Texts of a loaded catalogue, converted from CP932 once.
    void prepare(const Catalogue &catalogue);

    // "ＭＳ Ｐゴシック" at a cell height in pixels (at least 1).
    QFont font(int pixelHeight) const;

    // Screen symbols: the five deep-sky symbols (type 1..5) and the comet.
    const QImage &deepSkySymbol(int type) const { return deepSkySymbols_[static_cast<std::size_t>(type - 1)]; }
    const QImage &cometSymbol() const { return cometSymbol_; }

    std::vector<QString> constellationJapanese, constellationLatin, constellationAbbreviation;
    std::vector<QString> starNames;        // by StarNameRecord
    std::vector<QString> deepSkyNgc, deepSkyCommon;
    std::vector<QString> solarBodyNames;   // by WAKU.DAT record
    std::array<QString, 25> bayerLetters;  // index 1..24: "α " .. "ω "

private:
    mutable std::vector<std::pair<int, QFont>> fonts_;  // by pixel height
    std::array<QImage, 5> deepSkySymbols_;
    QImage cometSymbol_;
};

// The sky view as the layers read it.
struct SkyScene {
    const Projection &projection;
    const Catalogue &catalogue;
    const Settings &settings;
    const SkyState &state;
    const SkyPalette &palette;
    const RenderResources &resources;
    int symbolUnit = 1;           // u: 1 on screen (the pixel ratio scales the screen)
    int footerScale = 1;          // s: 1 on screen
    int labelConstellation = 0;   // star labels only for this constellation; 0 = all
    SkyEditorView editor;
    // When set, the layers hand their labels to it instead of drawing them,
    // so that labels keep off each other and inside the picture.
    LabelPlacer *labels = nullptr;
    // On screen: device pixels per logical pixel (1 in print, where the
    // symbol unit scales). Fonts and label offsets grow by it; star dots,
    // symbols and line widths by whole pixels, pixelUnit().
    double pixelRatio = 1;

    // A screen length of `pixels` logical pixels in device pixels; exactly
    // `pixels` at ratio 1.
    int scaled(int pixels) const { return scaledPixels(pixels, pixelRatio); }
    // The side of one dot of a star pattern or symbol, and the width of a
    // line: the pixel ratio rounded, at least 1 (1.5 gives 2).
    int pixelUnit() const { return pixelUnitOf(pixelRatio); }

    QColor color(int paletteIndex) const { return QColor::fromRgb(palette.color(paletteIndex)); }
    QRgb rgb(int paletteIndex) const { return 0xFF000000u | palette.color(paletteIndex); }
};

// Where a layer draws.
//  Screen: `painter` paints on `image` (the SkyImage, or the TrailImage for
//  star and planet points in bulb-shutter mode); `labels` paints on the
//  SkyImage (texts always go there); `mask` is the TrailMask when trails are
//  kept (black marks a trail pixel, white elsewhere), else null, with
//  `maskPainter` on it.
//  Print: only `painter`, on the page or the preview image; print is true.
struct LayerTarget {
    QPainter *painter = nullptr;
    QImage *image = nullptr;
    QPainter *labels = nullptr;
    QImage *mask = nullptr;
    QPainter *maskPainter = nullptr;
    bool print = false;

    QPainter &textPainter() const { return labels ? *labels : *painter; }
};

// Sets one pixel when it lies in the image.
inline void putPixel(QImage &image, int x, int y, QRgb color)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = color;
}

// Fills a whole RGB32 picture with one colour. A large picture is written
// past the caches: the frame's layers touch only parts of it afterwards, and
// a 4K picture (33 MB) is filled in about half the time that way.
void fillPicture(QImage &image, QRgb color);

// Draws text with its top-left corner at (x, y).
void drawTextTopLeft(QPainter &painter, int x, int y, const QString &text);

// The pixel size of a print font: trunc(height x u x 2/3).
int printFontHeight(int screenHeight, int symbolUnit);

// ---- Stars, nebulae and Milky Way ------------------------------------------

// Palette index of the star colour table: row colorClass (0..4), position 0..15.
int starColorIndex(int colorClass, int position);

void DrawStars(const SkyScene &scene, const LayerTarget &target, int limit);
void DrawStarNames(const SkyScene &scene, const LayerTarget &target, int limit);
void DrawDeepSky(const SkyScene &scene, const LayerTarget &target);
void DrawMilkyWay(const SkyScene &scene, const LayerTarget &target);

// ---- Lines, grids and labels ---------------------------------------------

enum class GridKind { EquatorialOfDate, EquatorialJ2000, Horizontal, Ecliptic };
enum class CircleKind { EquatorOfDate, EquatorJ2000, Ecliptic };

void DrawConstellationLines(const SkyScene &scene, const LayerTarget &target);
void DrawConstellationNames(const SkyScene &scene, const LayerTarget &target);
void DrawBoundaries(const SkyScene &scene, const LayerTarget &target);
void DrawConstellationPictures(const SkyScene &scene, const LayerTarget &target);
void DrawGrid(const SkyScene &scene, const LayerTarget &target, GridKind kind);
void DrawGreatCircle(const SkyScene &scene, const LayerTarget &target, CircleKind kind);
void DrawHorizon(const SkyScene &scene, const LayerTarget &target);
void DrawCenterMark(const SkyScene &scene, const LayerTarget &target);
void DrawUserDrawings(const SkyScene &scene, const LayerTarget &target, bool suppress);

// ---- Sun, Moon and planets -------------------------------------------------

// Radius of the Sun and Moon discs in pixels for the projection's divisor
// and screen width.
int sunDiscRadius(const Projection &projection);

void DrawSolarSystem(const SkyScene &scene, const LayerTarget &target, int limit);
void DrawSolarSystemNames(const SkyScene &scene, const LayerTarget &target);
// Screen only: the haze bands above the horizon (upper half: bands 20..11,
// lower half: 10..1) and, with discs, the glow around the Sun.
void DrawSkyGlow(const SkyScene &scene, const LayerTarget &target, bool discs, bool upperHalf);
void DrawBodyPoint(const SkyScene &scene, const LayerTarget &target, const UnitVec16 &dir, int colorClass,
                   int value);

}  // namespace nocturva
