// The Sun, the Moon with its phase, planets and comets, their names, and the
// sky glow.
//
// Every body's direction is the equatorial-of-date direction the last sky
// update wrote into its record, so everything here goes through
// ProjectEquatorial. On screen, points are written pixel by pixel into the
// target image; discs, polygons and the comet symbol go through the painter.
// In bulb-shutter mode every pixel of a body is also marked black in the
// TrailMask.
#include "render/SkyScene.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "common/Angles.h"
#include "common/Cp932.h"
#include "common/FixedVector.h"
#include "render/LabelPlacer.h"
#include "sky/Projection.h"
#include "sky/SkyState.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>

namespace nocturva {
namespace {

constexpr std::size_t kSun = 0;
constexpr std::size_t kMoon = 1;

// The planets as drawn: record of WAKU.DAT, colour class (row of the star
// colour table) and a fixed magnitude x 10. Record 4, the Earth, is never drawn.
struct PlanetLook {
    std::size_t record;
    int colorClass;
    int magnitude10;
};
constexpr std::array<PlanetLook, 8> kPlanets{{
    {2, 1, -23},   // Mercury
    {3, 0, -47},   // Venus
    {5, 3, -29},   // Mars
    {6, 2, -30},   // Jupiter
    {7, 2, -5},    // Saturn
    {8, 0, 53},    // Uranus
    {9, 0, 78},    // Neptune
    {10, 0, 99},   // Pluto
}};

constexpr double kTrueDiscRadiusDegrees = 0.26666666666666666;  // 16′, the Sun's and the Moon's

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kMoonYellow = 0xFFFFFF00u;
constexpr int kNameColor = slot::PlanetNames;
constexpr int kPointNameOffset = 8;     // planet and comet names below the point
constexpr int kDiscNameGap = 5;         // Sun and Moon names below the disc, times the magnification
constexpr int kScreenNameHeight = 12;
constexpr int kPrintNameHeight = 11;    // before the symbol-unit scaling

// Sky glow: 20 bands, band n from n x 2/3 - 0.7 to n x 2/3 degrees of
// altitude, in palette entry 60 - n.
constexpr int kGlowBands = 20;
constexpr int kGlowTopEntry = SkyPalette::kFirstGradient + SkyPalette::kGradientCount;
constexpr double kGlowBandStepDegrees = 0.6666666666666666;
constexpr double kGlowBandDepthDegrees = 0.7;
constexpr int kGlowEdgePoints = 19;     // azimuths view - 90 .. view + 90 in steps of 10 degrees

// Moon polygons: at most 41 steps per pass (one more for the rounding of
// the running step), with room to spare.
constexpr std::size_t kMaxMoonPassPoints = 48;

// Radius of the Sun and Moon discs in degrees: their true 16′ when zoomed
// in, divisor / 15 degrees when zoomed out so that they stay visible.
double discRadiusDegrees(int divisor)
{
    return std::max(divisor / 15.0, kTrueDiscRadiusDegrees);
}

bool projectBody(const Projection &projection, const UnitVec16 &dir, QPoint &point)
{
    // A zero vector is no direction: a comet whose elements never gave a
    // position (one just added with empty fields) would land mid-view.
    if (dir.x == 0 && dir.y == 0 && dir.z == 0)
        return false;
    int x = 0, y = 0;
    if (projection.ProjectEquatorial(dir.x, dir.y, dir.z, x, y) != kProjected)
        return false;
    point = QPoint(x, y);
    return true;
}

// A disc of radius `half` around the centre: the box (x - half, y - half) to
// (x + half, y + half), outline included. A box of no size is one point.
void drawDisc(QPainter &painter, QPoint centre, int half)
{
    if (half <= 0) {
        painter.drawPoint(centre);
        return;
    }
    painter.drawEllipse(QRect(centre.x() - half, centre.y() - half, 2 * half, 2 * half));
}

void setSolid(QPainter &painter, const QColor &color)
{
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
}

// ---- Points --------------------------------------------------------------

// The pixels of a screen point as positions in the star colour table:
// the centre, the four neighbours (-1: none), or the twelve-pixel block.
struct ScreenLook {
    int centre;
    int neighbours;
    bool block;
};

ScreenLook screenLook(int f, bool realView)
{
    if (realView) {
        if (f >= 56)
            return {14, -1, false};
        if (f <= 15)
            return {0, -1, true};
        const int v = f >= 51 ? 6 : f >= 46 ? 5 : f >= 41 ? 4 : f >= 36 ? 3 : f >= 31 ? 2 : f >= 26 ? 1 : 0;
        return {2 * v, 2 * v + 1, false};
    }
    if (f <= 15)
        return {0, 1, false};
    const int centre = f >= 56 ? 14 : f >= 51 ? 12 : f >= 46 ? 10 : f >= 41 ? 8 : f >= 36 ? 6 : f >= 31 ? 4
                     : f >= 21 ? 2 : 0;
    return {centre, -1, false};
}

constexpr std::array<QPoint, 4> kNeighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
// The brightest look: a 4 x 4 block without its corners, (x, y) second from
// the top-left.
constexpr std::array<QPoint, 12> kBlock{{{0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {2, 0},
                                         {-1, 1}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}}};

// Writes a look into an image, every dot a unit x unit block with the
// centre's block around p; `only`, when non-zero, replaces every colour
// (the TrailMask's black).
void putLook(QImage &image, const SkyScene &scene, QPoint p, int colorClass, const ScreenLook &look, QRgb only)
{
    const auto color = [&](int position) { return only ? only : scene.rgb(starColorIndex(colorClass, position)); };
    const int unit = scene.pixelUnit();
    const QPoint origin = p - QPoint(unit / 2, unit / 2);
    const auto dot = [&](QPoint d, QRgb c) {
        const QPoint at = origin + d * unit;
        for (int y = 0; y < unit; ++y)
            for (int x = 0; x < unit; ++x)
                putPixel(image, at.x() + x, at.y() + y, c);
    };
    if (look.block) {
        const QRgb c = color(look.centre);
        for (const QPoint &d : kBlock)
            dot(d, c);
        return;
    }
    dot({0, 0}, color(look.centre));
    if (look.neighbours < 0)
        return;
    const QRgb c = color(look.neighbours);
    for (const QPoint &d : kNeighbours)
        dot(d, c);
}

// Diameter in symbol units of a planet's print disc by its magnitude x 10;
// 0 for a single pixel.
int printDiameterUnits(int magnitude10)
{
    if (magnitude10 >= 56)
        return 0;
    if (magnitude10 >= 51)
        return 1;
    if (magnitude10 >= 46)
        return 2;
    if (magnitude10 >= 41)
        return 3;
    if (magnitude10 >= 33)
        return 4;
    if (magnitude10 >= 26)
        return 5;
    if (magnitude10 >= 19)
        return 6;
    if (magnitude10 >= 13)
        return 7;
    return 8;
}

// ---- Comets --------------------------------------------------------------

// Seven discs of radius u: the print symbol of a globular cluster.
void drawPrintComet(QPainter &painter, QPoint p, int u)
{
    static constexpr std::array<QPoint, 7> kCentres{{{0, 0}, {0, -3}, {0, 3}, {-3, -2}, {-3, 2}, {3, -2}, {3, 2}}};
    for (const QPoint &c : kCentres)
        drawDisc(painter, p + c * u, u);
}

// The screen symbol centred on the point, its colours ORed into the picture
// (black leaves the sky as it is), each of its pixels a unit x unit block;
// every coloured pixel of it marks the mask.
void drawScreenComet(const LayerTarget &target, const QImage &symbol, QPoint p, int unit)
{
    const QPoint topLeft = p - QPoint(symbol.width() / 2, symbol.height() / 2) * unit;
    target.painter->save();
    target.painter->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    if (unit == 1)
        target.painter->drawImage(topLeft, symbol);
    else
        target.painter->drawImage(QRect(topLeft, symbol.size() * unit), symbol);  // nearest pixel, no smoothing
    target.painter->restore();
    if (!target.mask)
        return;
    for (int y = 0; y < symbol.height() * unit; ++y) {
        for (int x = 0; x < symbol.width() * unit; ++x) {
            if ((symbol.pixel(x / unit, y / unit) & 0x00FFFFFFu) != 0)
                putPixel(*target.mask, topLeft.x() + x, topLeft.y() + y, kBlack);
        }
    }
}

// ---- The Moon ------------------------------------------------------------

// The elongation held to [0, 360); what is not a number counts as new Moon.
double elongationDegrees(double f)
{
    if (!std::isfinite(f))
        return 0;
    f = std::fmod(f, 360.0);
    if (f < 0)
        f += 360;
    return f < 360 ? f : 0;
}

// The lit and the dark part of the Moon as screen polygons. Both are built
// in ecliptic coordinates around the Moon's centre (longitude, latitude):
// the terminator is a half ellipse of half-width G cos F, the limb a half
// circle of radius G, and the lit part lies between the terminator and the
// limb on the side of smaller longitude while the Moon waxes (F < 180), of
// larger longitude while it wanes.
class MoonPolygons {
public:
    MoonPolygons(const Projection &projection, QPoint centre) : projection_(projection), centre_(centre) {}

    // moonDir: the Moon's direction of date; f: its elongation, 0..360.
    void build(const UnitVec16 &moonDir, double f, bool print)
    {
        const FixedVec e = projection_.EquatorialToEcliptic(moonDir.x, moonDir.y, moonDir.z);
        double lambda = std::atan2(e.y / double(kFixedUnit), e.x / double(kFixedUnit)) * kDegreesPerRadian;
        lambda -= std::trunc(lambda / 360) * 360;
        if (lambda < 0)
            lambda += 360;
        const double beta = std::asin(std::clamp(e.z * kUnitFromFixed, -1.0, 1.0)) * kDegreesPerRadian;

        const double zoomed = projection_.divisor / 15.0;
        double g = kTrueDiscRadiusDegrees;
        double h = 0.5333333333333333 * 0.025;
        if (zoomed > kTrueDiscRadiusDegrees) {
            g = zoomed;
            h = 2 * g * (print ? 0.025 : 0.1);
        }

        // Terminator half-width, signed so that the point λ - r lies on the
        // terminator: towards smaller longitude while F < 90 and from 180 to
        // 270, towards larger longitude otherwise (a full Moon at exactly
        // 180 included).
        const double terminator = g * std::cos(radiansFromDegrees(f));
        const bool terminatorTowardsLarger = (f >= 90 && f <= 180) || f >= 270;
        const bool limbTowardsLarger = f > 180;

        count_ = 0;
        std::size_t steps = 0;
        for (double j = -g; j <= g && steps < kMaxMoonPassPoints; j += h, ++steps) {
            double r = std::sqrt(std::max(0.0, 1 - j * j / (g * g)) * terminator * terminator);
            if (terminatorTowardsLarger)
                r = -r;
            const QPoint p = screenPoint(lambda - r, beta - j);
            lit_[count_] = p;
            dark_[count_] = p;
            ++count_;
        }
        steps = 0;
        for (double j = g; j >= -g && steps < kMaxMoonPassPoints; j -= h, ++steps) {
            double r = std::sqrt(std::max(0.0, 1 - j * j / (g * g)) * g * g);
            if (limbTowardsLarger)
                r = -r;
            lit_[count_] = screenPoint(lambda - r, beta - j);
            dark_[count_] = screenPoint(lambda + r, beta - j);
            ++count_;
        }
    }

    const QPoint *lit() const { return lit_.data(); }
    const QPoint *dark() const { return dark_.data(); }
    int count() const { return static_cast<int>(count_); }

private:
    // The screen point of an ecliptic longitude and latitude in degrees. It
    // lies next to the accepted Moon centre, so a rejection (possible only
    // at the screen's edge) leaves the coordinates written so far.
    QPoint screenPoint(double longitude, double latitude) const
    {
        const double l = radiansFromDegrees(longitude);
        const double b = radiansFromDegrees(latitude);
        const FixedVec q = projection_.EclipticToEquatorial(fixedFromUnit(std::cos(b) * std::cos(l)),
                                                            fixedFromUnit(std::cos(b) * std::sin(l)),
                                                            fixedFromUnit(std::sin(b)));
        int x = centre_.x(), y = centre_.y();
        projection_.ProjectEquatorial(q.x, q.y, q.z, x, y);
        return {x, y};
    }

    const Projection &projection_;
    QPoint centre_;
    std::array<QPoint, 2 * kMaxMoonPassPoints> lit_{};
    std::array<QPoint, 2 * kMaxMoonPassPoints> dark_{};
    std::size_t count_ = 0;
};

void drawMoon(const SkyScene &scene, const LayerTarget &target, QPoint centre)
{
    const double f = elongationDegrees(scene.state.moonElongationDegrees);
    MoonPolygons moon(scene.projection, centre);
    moon.build(scene.catalogue.solarBodies()[kMoon].dir, f, target.print);
    const bool outline = scene.settings.view.moonRinkaku != 0;
    // At new Moon both passes run along the same limb: the lit polygon has
    // no area, and drawing its outline would show a crescent that is not there.
    const bool hasLitPart = f != 0;

    QPainter &painter = *target.painter;
    if (target.print) {
        painter.setBrush(Qt::white);
        painter.setPen(QPen(outline ? Qt::black : Qt::white, 1));
        painter.drawPolygon(moon.dark(), moon.count());
        if (hasLitPart) {
            setSolid(painter, Qt::black);
            painter.drawPolygon(moon.lit(), moon.count());
        }
        return;
    }
    painter.setBrush(Qt::black);
    painter.setPen(QPen(QColor::fromRgb(outline ? kMoonYellow : kBlack), scene.pixelUnit()));
    painter.drawPolygon(moon.dark(), moon.count());
    if (hasLitPart) {
        setSolid(painter, QColor::fromRgb(kMoonYellow));
        painter.drawPolygon(moon.lit(), moon.count());
    }
    if (target.maskPainter) {
        target.maskPainter->drawPolygon(moon.dark(), moon.count());
        if (hasLitPart)
            target.maskPainter->drawPolygon(moon.lit(), moon.count());
    }
}

// f of a planet: how far its fixed magnitude lies above the limit, as for stars.
int screenPointValue(int magnitude10, int limit)
{
    constexpr int kLimitRange = 1000000;  // far beyond any look; keeps the sum in range
    return magnitude10 - std::clamp(limit, -kLimitRange, kLimitRange) + 67;
}

// The WAKU.DAT records every layer here reads: Sun, Moon and the planets.
bool hasSolarBodies(const SkyScene &scene)
{
    return scene.catalogue.solarBodies().size() > kPlanets.back().record;
}

}  // namespace

int sunDiscRadius(const Projection &projection)
{
    const int halfWidth = projection.screenWidth / 2;
    if (projection.divisor < 1 || halfWidth < 1)
        return 0;
    const int pixelsPer90Degrees = 8191 / projection.divisor;
    if (pixelsPer90Degrees < 1)
        return 0;
    // On a scaled screen a degree spans the pixel ratio times the pixels.
    const double viewWidthDegrees = static_cast<double>(halfWidth) / (pixelsPer90Degrees * projection.pixelRatio()) * 180;
    return static_cast<int>(discRadiusDegrees(projection.divisor) / viewWidthDegrees * projection.screenWidth);
}

void DrawBodyPoint(const SkyScene &scene, const LayerTarget &target, const UnitVec16 &dir, int colorClass,
                   int value)
{
    QPoint p;
    if (!projectBody(scene.projection, dir, p))
        return;
    if (target.print) {
        if (!target.painter)
            return;
        QPainter &painter = *target.painter;
        painter.save();
        setSolid(painter, Qt::black);
        drawDisc(painter, p, printDiameterUnits(value) * scene.symbolUnit / 2);
        painter.restore();
        return;
    }
    if (!target.image)
        return;
    const int row = std::clamp(colorClass, 0, 4);
    const ScreenLook look = screenLook(value, scene.settings.view.realView != 0);
    putLook(*target.image, scene, p, row, look, 0);
    if (target.mask)
        putLook(*target.mask, scene, p, row, look, kBlack);
}

void DrawSolarSystem(const SkyScene &scene, const LayerTarget &target, int limit)
{
    if (!target.painter || !hasSolarBodies(scene))
        return;
    const Projection &projection = scene.projection;
    const auto bodies = scene.catalogue.solarBodies();
    QPainter &painter = *target.painter;
    painter.save();
    setSolid(painter, target.print ? Qt::black : Qt::white);
    if (target.maskPainter) {
        target.maskPainter->save();
        setSolid(*target.maskPainter, Qt::black);
    }

    for (const PlanetLook &planet : kPlanets) {
        const int value = target.print ? planet.magnitude10 : screenPointValue(planet.magnitude10, limit);
        DrawBodyPoint(scene, target, bodies[planet.record].dir, planet.colorClass, value);
    }

    for (const CometEntry &comet : scene.catalogue.comets()) {
        QPoint p;
        if (comet.record.visible != 1 || !projectBody(projection, comet.record.dir, p))
            continue;
        if (target.print)
            drawPrintComet(painter, p, scene.symbolUnit);
        else
            drawScreenComet(target, scene.resources.cometSymbol(), p, scene.pixelUnit());
    }

    const int radius = sunDiscRadius(projection);
    QPoint sun;
    if (projectBody(projection, bodies[kSun].dir, sun)) {
        drawDisc(painter, sun, radius);
        if (target.maskPainter)
            drawDisc(*target.maskPainter, sun, radius);
    }

    QPoint moon;
    if (projectBody(projection, bodies[kMoon].dir, moon))
        drawMoon(scene, target, moon);

    if (target.maskPainter)
        target.maskPainter->restore();
    painter.restore();
}

void DrawSolarSystemNames(const SkyScene &scene, const LayerTarget &target)
{
    if (!(target.print ? target.painter : target.labels ? target.labels : target.painter) || !hasSolarBodies(scene))
        return;
    const Projection &projection = scene.projection;
    const auto bodies = scene.catalogue.solarBodies();
    const std::vector<QString> &names = scene.resources.solarBodyNames;
    const auto nameOf = [&](std::size_t record) { return record < names.size() ? names[record] : QString(); };

    QPainter &painter = target.textPainter();
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    const int fontHeight =
        target.print ? printFontHeight(kPrintNameHeight, scene.symbolUnit) : scene.scaled(kScreenNameHeight);
    painter.setFont(scene.resources.font(fontHeight));
    painter.setPen(target.print ? QColor(Qt::black) : scene.color(kNameColor));

    // With a placer the names wait for their places: the Sun and the Moon
    // first, then the planets and the comets.
    const QRgb color = target.print ? 0xFF000000u : scene.rgb(kNameColor);
    int order = 0;
    const auto name = [&](QPoint p, int radius, int offset, const QString &text) {
        if (scene.labels)
            scene.labels->add(LabelRank::SolarSystem, order++, p, radius, {p.x(), p.y() + offset}, text, fontHeight,
                              color);
        else
            drawTextTopLeft(painter, p.x(), p.y() + offset, text);
    };
    const int discRadius = sunDiscRadius(projection);
    const int below = discRadius + scene.scaled(kDiscNameGap) * projection.magnification;
    const int pointOffset = scene.scaled(kPointNameOffset);
    QPoint p;
    if (scene.labels) {
        for (const std::size_t record : {kSun, kMoon}) {
            if (projectBody(projection, bodies[record].dir, p))
                name(p, discRadius, below, nameOf(record));
        }
    }
    for (const PlanetLook &planet : kPlanets) {
        if (projectBody(projection, bodies[planet.record].dir, p))
            name(p, scene.scaled(3 * scene.symbolUnit), pointOffset, nameOf(planet.record));
    }
    // The comet list changes under the comet editor, so its names are
    // converted here, only for the comets actually named.
    for (const CometEntry &comet : scene.catalogue.comets()) {
        if (comet.record.visible == 1 && projectBody(projection, comet.record.dir, p))
            name(p, scene.scaled(4 * scene.symbolUnit), pointOffset,
                 QString::fromStdString(cp932ToUtf8(fieldText(comet.record.name1))));
    }
    if (!scene.labels) {
        for (const std::size_t record : {kSun, kMoon}) {
            if (projectBody(projection, bodies[record].dir, p))
                name(p, discRadius, below, nameOf(record));
        }
    }
    painter.restore();
}

void DrawSkyGlow(const SkyScene &scene, const LayerTarget &target, bool discs, bool upperHalf)
{
    if (target.print || !target.painter || !hasSolarBodies(scene))
        return;
    const Projection &projection = scene.projection;
    QPoint sun;
    const int ringUnit = projectBody(projection, scene.catalogue.solarBodies()[kSun].dir, sun)
                             ? sunDiscRadius(projection)
                             : 0;

    // Band edges at the azimuths view - 90 .. view + 90: t runs against the
    // program azimuth (south 0, east 90), y of the horizontal frame is east.
    const auto edgePoint = [&](int step, double altitudeDegrees) {
        const double t = radiansFromDegrees(10 * step - projection.viewAzimuthDegrees - 90);
        const double a = radiansFromDegrees(altitudeDegrees);
        int x = 0, y = 0;
        projection.ProjectHorizontal(fixedFromUnit(std::cos(a) * std::cos(t)), fixedFromUnit(-std::cos(a) * std::sin(t)),
                                     fixedFromUnit(std::sin(a)), x, y);
        return QPoint(x, y);
    };

    QPainter &painter = *target.painter;
    painter.save();
    std::array<QPoint, 2 * kGlowEdgePoints> band;
    const int first = upperHalf ? kGlowBands : kGlowBands / 2;
    const int last = upperHalf ? kGlowBands / 2 + 1 : 1;
    for (int n = first; n >= last; --n) {
        setSolid(painter, scene.color(kGlowTopEntry - n));
        if (discs && ringUnit > 0)
            drawDisc(painter, sun, n * ringUnit);
        const double top = n * kGlowBandStepDegrees;
        for (int i = 0; i < kGlowEdgePoints; ++i) {
            band[static_cast<std::size_t>(i)] = edgePoint(i, top);
            band[static_cast<std::size_t>(2 * kGlowEdgePoints - 1 - i)] = edgePoint(i, top - kGlowBandDepthDegrees);
        }
        painter.drawPolygon(band.data(), static_cast<int>(band.size()));
    }
    painter.restore();
}

}  // namespace nocturva
