// Stars, star names, nebulae and clusters, and the Milky Way.
//
// On screen a star's look depends on how far it lies above the limiting
// magnitude, not on its absolute magnitude: f = mag10 - L + 67 runs from 67
// for a star exactly at the limit down to 12 and below for the brightest,
// and picks one of a few pixel patterns and colours. Star points are written
// straight into the image's pixels; the loop over the catalogue allocates
// nothing and builds no text (labels come from the prepared texts).
// In print stars are black discs sized by their absolute magnitude.
#include "render/SkyScene.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "render/LabelGlyphs.h"
#include "render/LabelPlacer.h"
#include "sky/Projection.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cstdint>

namespace nocturva {
namespace {

// Palette entries of the layers' own colours.
constexpr int kStarLabelColor = slot::StarLabels;
constexpr int kStarNameColor = slot::StarNames;
constexpr int kDeepSkyColor = slot::DeepSky;

// Label font heights (pixels on screen; print scales them by 2/3 u).
constexpr int kStarLabelFontHeight = 11;
constexpr int kStarNameFontHeight = 13;
constexpr int kDeepSkyFontHeight = 11;

constexpr int kStarColorClasses = 5;
constexpr int kStarColorPositions = 16;
constexpr int kBayerLetters = 24;

// ---- screen star looks ----------------------------------------------------

enum class Shape : std::uint8_t { Point, Cross, Block };

struct Offset {
    std::int8_t dx;
    std::int8_t dy;
};

constexpr std::array<Offset, 4> kNeighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
constexpr std::array<Offset, 12> kBlock{{{0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {2, 0},
                                         {-1, 1}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}}};

// How a star looks at one f: the shape and the star colour table positions
// of its centre and of its four neighbours (the block uses the centre's).
struct StarLook {
    Shape shape;
    std::uint8_t centre;
    std::uint8_t neighbours;
};

// f from 12 (and everything brighter) to 67 (a star exactly at the limit).
constexpr int kBrightestF = 12;
constexpr int kFaintestF = 67;
using LookTable = std::array<StarLook, kFaintestF - kBrightestF + 1>;

constexpr StarLook realLook(int f)
{
    if (f > 52) return {Shape::Point, 14, 14};
    if (f >= 48) return {Shape::Cross, 10, 13};
    if (f >= 40) return {Shape::Cross, 8, 11};
    if (f >= 34) return {Shape::Cross, 6, 9};
    if (f >= 29) return {Shape::Cross, 4, 7};
    if (f >= 23) return {Shape::Cross, 2, 5};
    if (f >= 18) return {Shape::Cross, 0, 3};
    if (f >= 13) return {Shape::Cross, 0, 1};
    return {Shape::Block, 0, 0};
}

constexpr StarLook plainLook(int f)
{
    if (f > 55) return {Shape::Point, 14, 14};
    if (f >= 51) return {Shape::Point, 12, 12};
    if (f >= 39) return {Shape::Point, 10, 10};
    if (f >= 31) return {Shape::Point, 8, 8};
    if (f >= 26) return {Shape::Point, 6, 6};
    if (f >= 21) return {Shape::Point, 4, 4};
    if (f >= 16) return {Shape::Point, 2, 2};
    if (f >= 13) return {Shape::Point, 0, 0};
    return {Shape::Cross, 0, 1};
}

constexpr LookTable lookTable(bool realView)
{
    LookTable table{};
    for (int f = kBrightestF; f <= kFaintestF; ++f)
        table[static_cast<std::size_t>(f - kBrightestF)] = realView ? realLook(f) : plainLook(f);
    return table;
}

constexpr LookTable kRealLooks = lookTable(true);
constexpr LookTable kPlainLooks = lookTable(false);

// Direct pixel access to an RGB32 image, clipped to its area. An image of
// another depth gets no pixels.
class PixelWriter {
public:
    explicit PixelWriter(QImage *image)
    {
        if (image && image->depth() == 32 && !image->isNull()) {
            bits_ = image->bits();
            stride_ = image->bytesPerLine();
            width_ = image->width();
            height_ = image->height();
        }
    }

    explicit operator bool() const { return bits_ != nullptr; }

    void put(int x, int y, QRgb color) const
    {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(height_))
            reinterpret_cast<QRgb *>(bits_ + static_cast<qsizetype>(y) * stride_)[x] = color;
    }

    void orInto(int x, int y, QRgb color) const
    {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(height_))
            reinterpret_cast<QRgb *>(bits_ + static_cast<qsizetype>(y) * stride_)[x] |= color;
    }

    // The star pattern at (x, y): the centre in `centre`, the rest in `ring`.
    void star(int x, int y, Shape shape, QRgb centre, QRgb ring) const
    {
        switch (shape) {
        case Shape::Block:
            for (const Offset o : kBlock)
                put(x + o.dx, y + o.dy, centre);
            return;
        case Shape::Cross:
            put(x, y, centre);
            for (const Offset o : kNeighbours)
                put(x + o.dx, y + o.dy, ring);
            return;
        case Shape::Point:
            put(x, y, centre);
            return;
        }
    }

    // The same pattern on a scaled screen: every dot a unit x unit block,
    // the centre's block around (x, y).
    void star(int x, int y, Shape shape, QRgb centre, QRgb ring, int unit) const
    {
        if (unit == 1) {
            star(x, y, shape, centre, ring);
            return;
        }
        const int left = x - unit / 2;
        const int top = y - unit / 2;
        const auto dot = [&](Offset o, QRgb color) { block(left + o.dx * unit, top + o.dy * unit, unit, color); };
        switch (shape) {
        case Shape::Block:
            for (const Offset o : kBlock)
                dot(o, centre);
            return;
        case Shape::Cross:
            dot({0, 0}, centre);
            for (const Offset o : kNeighbours)
                dot(o, ring);
            return;
        case Shape::Point:
            dot({0, 0}, centre);
            return;
        }
    }

    void block(int left, int top, int side, QRgb color) const
    {
        for (int y = top; y < top + side; ++y)
            for (int x = left; x < left + side; ++x)
                put(x, y, color);
    }

private:
    uchar *bits_ = nullptr;
    qsizetype stride_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// ---- labels ----------------------------------------------------------------

// A label assembled on the stack from prepared texts; handed to the painter
// as raw data, so that no label allocates.
class LabelText {
public:
    void clear() { size_ = 0; }
    bool empty() const { return size_ == 0; }

    LabelText &operator<<(QStringView text)
    {
        const qsizetype n = std::min<qsizetype>(text.size(), kCapacity - size_);
        std::copy_n(text.utf16(), n, buffer_.begin() + size_);
        size_ += n;
        return *this;
    }
    LabelText &operator<<(char16_t c) { return *this << QStringView(&c, 1); }

    // "%d " of a number.
    LabelText &number(int value)
    {
        char16_t digits[12];
        int count = 0;
        unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        do {
            digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            *this << u'-';
        while (count > 0)
            *this << digits[--count];
        return *this;
    }

    QStringView view() const { return QStringView(buffer_.data(), size_); }

private:
    static constexpr qsizetype kCapacity = 64;
    std::array<char16_t, kCapacity> buffer_{};
    qsizetype size_ = 0;
};

// Draws a label with its top-left at (x, y), for a painter whose font ascent
// is known.
void drawLabel(QPainter &painter, int x, int y, int ascent, const LabelText &label)
{
    if (!label.empty())
        LabelGlyphs::shared().draw(painter, x, y + ascent, label.view());
}

// The Bayer or Flamsteed label of a star, with the constellation's
// abbreviation when asked for; empty when the star gets none. A Bayer value
// outside alpha..omega counts as no Bayer letter.
void starLabel(const SkyScene &scene, const StarRecord &star, LabelText &label)
{
    const ViewSettings &view = scene.settings.view;
    label.clear();
    const int bayer = star.bayer;
    const int flamsteed = star.flamsteed;
    if (view.starName1 != 0 && bayer >= 1 && bayer <= kBayerLetters)
        label << scene.resources.bayerLetters[static_cast<std::size_t>(bayer)];
    else if (view.starName2 != 0 && flamsteed != 0)
        label.number(flamsteed) << u' ';
    else
        return;
    const int constellation = star.constellation;
    const auto &abbreviations = scene.resources.constellationAbbreviation;
    if (view.starName3 != 0 && constellation >= 1 && static_cast<std::size_t>(constellation) <= abbreviations.size())
        label << abbreviations[static_cast<std::size_t>(constellation - 1)];
}

// Screen point of a catalogue direction, or false.
bool project(const Projection &projection, const UnitVec16 &dir, int &x, int &y)
{
    return projection.ProjectCatalogue(dir.x, dir.y, dir.z, x, y) == kProjected;
}

// Win32-style ellipse in the box (left, top) .. (right, bottom), right and
// bottom exclusive, drawn with the painter's pen and brush. An empty box
// draws nothing.
void drawEllipseBox(QPainter &painter, int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

// An ellipse by centre and half-axes.
void drawEllipseAround(QPainter &painter, int cx, int cy, int rx, int ry)
{
    drawEllipseBox(painter, cx - rx, cy - ry, cx + rx, cy + ry);
}

// ---- print discs ----------------------------------------------------------

// Print disc of a star by its absolute magnitude in tenths: diameter in
// units of u (the 1.5 u class in half units) and whether it has a white
// centre.
struct PrintDisc {
    int halfUnits;   // diameter x 2 / u
    bool whiteCentre;
};

PrintDisc printDisc(int mag10)
{
    if (mag10 > 55) return {3, false};
    if (mag10 > 50) return {4, false};
    if (mag10 > 40) return {6, false};
    if (mag10 > 30) return {8, false};
    if (mag10 > 20) return {10, false};
    if (mag10 > 10) return {12, true};
    if (mag10 > 0) return {14, false};
    if (mag10 >= -9) return {16, true};
    return {18, false};
}

// How far a print disc reaches from the star's centre.
int printDiscRadius(int mag10, int u)
{
    return printDisc(mag10).halfUnits * u / 4 + 1;
}

// How far a star's screen pattern reaches from its centre: the twelve-pixel
// block of the brightest reaches two pixels, the cross one.
int screenStarRadius(int mag10, int limit)
{
    const int f = mag10 - limit + kFaintestF;
    return f <= kBrightestF ? 2 : 1;
}

void drawPrintStar(QPainter &painter, int x, int y, int mag10, int u)
{
    const PrintDisc disc = printDisc(mag10);
    // Half the diameter, truncated: (k u) div 2, and trunc(0.75 u) for 1.5 u.
    const int half = disc.halfUnits == 3 ? static_cast<int>(0.75 * u) : disc.halfUnits * u / 4;
    if (half == 0) {
        // A 1.5 u disc below u = 2 would vanish; keep the star as one dot.
        painter.fillRect(x, y, 1, 1, Qt::black);
        return;
    }
    drawEllipseBox(painter, x - half, y - half, x + half, y + half);
    if (disc.whiteCentre) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::white);
        drawEllipseBox(painter, x - u, y - u, x + u, y + u);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
    }
}

// ---- deep-sky print symbols -------------------------------------------------

void drawPrintDeepSkySymbol(QPainter &painter, int type, int a, int b, int u)
{
    switch (type) {
    case 1:  // open cluster: five dots in a cross
    case 2: {  // globular cluster: seven dots
        static constexpr std::array<Offset, 5> kOpen{{{0, 0}, {0, -3}, {0, 3}, {-3, 0}, {3, 0}}};
        static constexpr std::array<Offset, 7> kGlobular{{{0, 0}, {0, -3}, {0, 3}, {-3, -2}, {-3, 2}, {3, -2}, {3, 2}}};
        painter.setBrush(Qt::black);
        const auto dots = [&](const auto &centres) {
            for (const Offset o : centres)
                drawEllipseAround(painter, a + o.dx * u, b + o.dy * u, u, u);
        };
        if (type == 1)
            dots(kOpen);
        else
            dots(kGlobular);
        return;
    }
    case 3:  // planetary nebula: a ring in a ring
        painter.setBrush(Qt::NoBrush);
        drawEllipseAround(painter, a, b, 4 * u, 4 * u);
        drawEllipseAround(painter, a, b, 2 * u, 2 * u);
        return;
    case 4: {  // bright nebula: hatching
        struct Stroke {
            int x0, y0, x1, y1;
        };
        const std::array<Stroke, 5> strokes{{
            {a - 3 * u, b - 3 * u, a - 2 * u + 1, b - 4 * u},
            {a - 2 * u, b - u, a + 1, b - 3 * u},
            {a - 2 * u, b + 2 * u, a + 3 * u + 1, b - 3 * u},
            {a + u, b + 2 * u, a + 4 * u + 1, b - u},
            {a + 3 * u, b + 3 * u, a + 4 * u + 1, b + 2 * u},
        }};
        for (const Stroke &s : strokes)
            painter.drawLine(s.x0, s.y0, s.x1, s.y1);
        return;
    }
    case 5:  // galaxy: an oval
        painter.setBrush(Qt::NoBrush);
        drawEllipseAround(painter, a, b, 5 * u, 3 * u);
        return;
    default:  // unknown type: the label alone
        return;
    }
}

// ORs an 8 x 8 symbol into the image with its top-left at (left, top),
// each of its pixels a unit x unit block: set pixels add to the sky, black
// ones leave it as it is.
void paintSymbol(const PixelWriter &pixels, const QImage &symbol, int left, int top, int unit)
{
    for (int row = 0; row < symbol.height(); ++row) {
        const QRgb *line = reinterpret_cast<const QRgb *>(symbol.constScanLine(row));
        for (int column = 0; column < symbol.width(); ++column) {
            if ((line[column] & 0x00FFFFFFu) == 0)
                continue;
            for (int dy = 0; dy < unit; ++dy)
                for (int dx = 0; dx < unit; ++dx)
                    pixels.orInto(left + column * unit + dx, top + row * unit + dy, line[column]);
        }
    }
}

}  // namespace

// ---- DrawStars ----------------------------------------------------------------

void DrawStars(const SkyScene &scene, const LayerTarget &target, int limit)
{
    if (!target.painter)
        return;
    const ViewSettings &view = scene.settings.view;
    const Projection &projection = scene.projection;
    const bool labels = view.starName1 != 0 || view.starName2 != 0;
    const int constellationLimit = scene.labelConstellation;
    LabelText label;

    if (target.print) {
        QPainter &painter = *target.painter;
        const int u = scene.symbolUnit;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(scene.resources.font(printFontHeight(kStarLabelFontHeight, u)));
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        const int ascent = painter.fontMetrics().ascent();
        for (const StarRecord &star : scene.catalogue.stars()) {
            const int mag10 = star.mag10;
            int x, y;
            if (mag10 > limit || !project(projection, star.dir, x, y))
                continue;
            if (labels && (constellationLimit == 0 || constellationLimit == star.constellation)) {
                starLabel(scene, star, label);
                if (scene.labels)
                    scene.labels->add(LabelRank::StarLabel, mag10, {x, y}, printDiscRadius(mag10, u), {x + 2, y + 2},
                                      label.view(), printFontHeight(kStarLabelFontHeight, u), 0xFF000000u);
                else
                    drawLabel(painter, x + 2, y + 2, ascent, label);
            }
            drawPrintStar(painter, x, y, mag10, u);
        }
        return;
    }

    QPainter &text = target.textPainter();
    const int fontHeight = scene.scaled(kStarLabelFontHeight);
    const int unit = scene.pixelUnit();
    const int gap = scene.scaled(2);
    text.setFont(scene.resources.font(fontHeight));
    text.setBackgroundMode(Qt::TransparentMode);
    int textColor = kStarLabelColor;
    text.setPen(scene.color(textColor));
    const int ascent = text.fontMetrics().ascent();

    // The star colour table resolved to RGB for this frame.
    std::array<std::array<QRgb, kStarColorPositions>, kStarColorClasses> colors;
    for (int c = 0; c < kStarColorClasses; ++c)
        for (int k = 0; k < kStarColorPositions; ++k)
            colors[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] = scene.rgb(starColorIndex(c, k));

    const LookTable &looks = view.realView != 0 ? kRealLooks : kPlainLooks;
    const PixelWriter points(target.image);
    const PixelWriter mask(target.mask);
    constexpr QRgb kTrailMark = 0xFF000000u;

    for (const StarRecord &star : scene.catalogue.stars()) {
        const int mag10 = star.mag10;
        int x, y;
        if (mag10 > limit || !project(projection, star.dir, x, y))
            continue;
        const int constellation = star.constellation;
        if (labels && (constellationLimit == 0 || constellationLimit == constellation)) {
            // The constellation colour stays for the labels that follow.
            if (view.kouseiColor != 0 && constellation > 0) {
                const int color =
                    SkyPalette::kFirstConstellation + (constellation - 1) % SkyPalette::kConstellationCount;
                if (color != textColor) {
                    textColor = color;
                    text.setPen(scene.color(textColor));
                }
            }
            starLabel(scene, star, label);
            if (scene.labels)
                scene.labels->add(LabelRank::StarLabel, mag10, {x, y}, screenStarRadius(mag10, limit) * unit,
                                  {x + gap, y + gap}, label.view(), fontHeight, scene.rgb(textColor));
            else
                drawLabel(text, x + gap, y + gap, ascent, label);
        }
        const int f = std::max(mag10 - limit + kFaintestF, kBrightestF);
        const StarLook look = looks[static_cast<std::size_t>(f - kBrightestF)];
        // Unknown colour classes are drawn white.
        const int colorClass = star.colorClass >= 0 && star.colorClass < kStarColorClasses ? star.colorClass : 0;
        const auto &row = colors[static_cast<std::size_t>(colorClass)];
        points.star(x, y, look.shape, row[look.centre], row[look.neighbours], unit);
        if (mask)
            mask.star(x, y, look.shape, kTrailMark, kTrailMark, unit);
    }
}

// ---- DrawStarNames --------------------------------------------------------------

void DrawStarNames(const SkyScene &scene, const LayerTarget &target, int limit)
{
    if (!target.painter)
        return;
    QPainter &painter = target.textPainter();
    const int u = scene.symbolUnit;
    const int fontHeight = target.print ? printFontHeight(kStarNameFontHeight, u) : scene.scaled(kStarNameFontHeight);
    const int rise = scene.scaled(20 * u);
    painter.setFont(scene.resources.font(fontHeight));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(target.print ? QColor(Qt::black) : scene.color(kStarNameColor));
    const int ascent = painter.fontMetrics().ascent();

    const std::span<const StarRecord> stars = scene.catalogue.stars();
    const std::span<const StarNameRecord> names = scene.catalogue.starNames();
    const std::size_t count = std::min(names.size(), scene.resources.starNames.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int index = names[i].starIndex;
        if (index < 0 || static_cast<std::size_t>(index) >= stars.size())
            continue;
        const StarRecord &star = stars[static_cast<std::size_t>(index)];
        int x, y;
        if (star.mag10 > limit || !project(scene.projection, star.dir, x, y))
            continue;
        if (scene.labels)
            scene.labels->add(LabelRank::StarName, static_cast<int>(i), {x, y},
                              target.print ? printDiscRadius(star.mag10, u)
                                           : screenStarRadius(star.mag10, limit) * scene.pixelUnit(),
                              {x, y - rise}, scene.resources.starNames[i], fontHeight,
                              target.print ? 0xFF000000u : scene.rgb(kStarNameColor));
        else
            LabelGlyphs::shared().draw(painter, x, y - rise + ascent, scene.resources.starNames[i]);
    }
}

// ---- DrawDeepSky ----------------------------------------------------------------

void DrawDeepSky(const SkyScene &scene, const LayerTarget &target)
{
    if (!target.painter)
        return;
    const ViewSettings &view = scene.settings.view;
    const int u = scene.symbolUnit;
    QPainter &painter = *target.painter;
    QPainter &text = target.textPainter();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Symbols and labels share one colour: palette entry 66 on screen, black
    // on paper (whose pen also scales with u).
    const QPen pen =
        target.print ? QPen(Qt::black, std::max(1, u / 2)) : QPen(scene.color(kDeepSkyColor), scene.pixelUnit());
    painter.setPen(pen);
    painter.setBackground(target.print ? Qt::white : Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    text.setPen(pen);
    text.setBackgroundMode(Qt::TransparentMode);
    const int fontHeight = target.print ? printFontHeight(kDeepSkyFontHeight, u) : scene.scaled(kDeepSkyFontHeight);
    text.setFont(scene.resources.font(fontHeight));
    const int ascent = text.fontMetrics().ascent();
    const PixelWriter pixels(target.print ? nullptr : target.image);
    // A screen symbol's pixels grow to blocks; its centre dot stays on the point.
    const int unit = scene.pixelUnit();
    const int symbolReach = 3 * unit + unit / 2;
    const int below = scene.scaled(8);

    const std::span<const DeepSkyRecord> objects = scene.catalogue.deepSky();
    const auto &ngc = scene.resources.deepSkyNgc;
    const auto &common = scene.resources.deepSkyCommon;
    const std::size_t count = std::min({objects.size(), ngc.size(), common.size()});
    LabelText label;
    for (std::size_t i = 0; i < count; ++i) {
        const DeepSkyRecord &object = objects[i];
        int x, y;
        if (!project(scene.projection, object.dir, x, y))
            continue;
        const int type = object.type;
        const int a = x - 3;
        const int b = y - 3;
        if (target.print)
            drawPrintDeepSkySymbol(painter, type, a, b, u);
        else if (type >= 1 && type <= 5 && pixels)
            paintSymbol(pixels, scene.resources.deepSkySymbol(type), x - symbolReach, y - symbolReach, unit);

        label.clear();
        if (view.seiunName != 0) {
            label << ngc[i];
            if (view.seiunName2 != 0 && !common[i].isEmpty())
                label << u'/' << common[i];
        } else if (view.seiunName2 != 0) {
            label << common[i];
        }
        if (scene.labels)
            scene.labels->add(LabelRank::DeepSky, static_cast<int>(i), {x, y}, scene.scaled(5 * u), {x, y + below},
                              label.view(), fontHeight, target.print ? 0xFF000000u : scene.rgb(kDeepSkyColor));
        else
            drawLabel(text, x, y + below, ascent, label);
    }
}

// ---- DrawMilkyWay -------------------------------------------------------------------

void DrawMilkyWay(const SkyScene &scene, const LayerTarget &target)
{
    if (!target.painter || target.print)
        return;
    QPainter &painter = *target.painter;
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor color = scene.color(SkyPalette::kMilkyWay);
    painter.setPen(color);
    painter.setBrush(color);

    // Scratch for one figure's screen points, kept between frames.
    thread_local QPolygon figure;
    figure.resize(0);
    for (const LinePoint &point : scene.catalogue.milkyWay().points) {
        if (point.x == kFigureEnd) {
            // The last collected point is not part of the outline, and an
            // outline of fewer than two points is no polygon.
            if (figure.size() > 2)
                painter.drawPolygon(figure.constData(), static_cast<int>(figure.size() - 1));
            figure.resize(0);
            continue;
        }
        int x, y;
        if (project(scene.projection, point, x, y))
            figure.append(QPoint(x, y));
    }
}

}  // namespace nocturva
