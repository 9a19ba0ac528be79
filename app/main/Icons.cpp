#include "main/Icons.h"

#include "common/Commands.h"

#include <QFont>
#include <QtMath>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace nocturva {

namespace {

// Buttons are drawn on a 20 x 20 grid, at 1x and 2x.
constexpr int kButton = 20;

const QColor kInk(40, 40, 48);
const QColor kNight(24, 36, 92);
const QColor kStar(255, 214, 64);
const QColor kSun(255, 170, 0);
const QColor kBlue(40, 96, 200);
const QColor kRed(200, 40, 40);
const QColor kGreen(40, 140, 60);
const QColor kGround(70, 120, 50);

using Painter = std::function<void(QPainter &)>;

QPixmap render(int size, qreal pixelRatio, const Painter &draw)
{
    const int device = qCeil(size * pixelRatio);
    QPixmap pixmap(device, device);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(pixelRatio, pixelRatio);
    draw(p);
    p.end();
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

QIcon iconOf(const Painter &draw)
{
    QIcon icon;
    icon.addPixmap(render(kButton, 1, draw));
    icon.addPixmap(render(kButton, 2, draw));
    return icon;
}

QPen pen(const QColor &color, double width = 1.4)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A five-pointed star of outer radius r.
void star(QPainter &p, QPointF c, double r, const QColor &fill, const QColor &outline = QColor(150, 110, 0))
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        poly << QPointF(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    }
    p.setPen(pen(outline, 0.8));
    p.setBrush(fill);
    p.drawPolygon(poly);
}

void dot(QPainter &p, QPointF c, double r, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, r, r);
}

// A dark-blue sky tile as the ground of the sky-content buttons.
void skyTile(QPainter &p)
{
    p.setPen(pen(QColor(10, 20, 60), 1));
    p.setBrush(kNight);
    p.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 3, 3);
}

void text(QPainter &p, const QRectF &box, const QString &s, const QColor &color, double pixelSize, bool bold = true)
{
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, s);
}

void arrowHead(QPainter &p, QPointF tip, double angleDegrees, double size, const QColor &color)
{
    const double a = angleDegrees * std::numbers::pi / 180;
    const QPointF back(tip.x() - size * std::cos(a), tip.y() - size * std::sin(a));
    const QPointF side(-size * 0.55 * std::sin(a), size * 0.55 * std::cos(a));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF{tip, back + side, back - side});
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &color, double width = 1.8)
{
    p.setPen(pen(color, width));
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / std::numbers::pi;
    const double a = angle * std::numbers::pi / 180;
    p.drawLine(from, QPointF(to.x() - 3 * std::cos(a), to.y() - 3 * std::sin(a)));
    arrowHead(p, to, angle, 5, color);
}

void magnifier(QPainter &p, QPointF c, double r, const QColor &lens = QColor(210, 230, 255))
{
    p.setPen(pen(kInk, 2.6));
    p.drawLine(QPointF(c.x() + r * 0.7, c.y() + r * 0.7), QPointF(c.x() + r * 1.75, c.y() + r * 1.75));
    p.setPen(pen(kInk, 1.5));
    p.setBrush(lens);
    p.drawEllipse(c, r, r);
}

// A clock face with hands at ten past ten.
void clockFace(QPainter &p, QPointF c, double r)
{
    p.setPen(pen(kInk, 1.3));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    for (int h = 0; h < 12; h += 3) {
        const double a = h * std::numbers::pi / 6;
        p.drawPoint(QPointF(c.x() + (r - 1.6) * std::sin(a), c.y() - (r - 1.6) * std::cos(a)));
    }
    p.setPen(pen(kInk, 1.5));
    p.drawLine(c, QPointF(c.x() - r * 0.45, c.y() - r * 0.3));
    p.drawLine(c, QPointF(c.x() + r * 0.5, c.y() - r * 0.55));
}

// A sheet of paper with a folded corner.
void paper(QPainter &p, const QRectF &r, const QColor &fill = Qt::white)
{
    QPolygonF sheet{r.topLeft(), QPointF(r.right() - 4, r.top()), QPointF(r.right(), r.top() + 4), r.bottomRight(),
                    r.bottomLeft()};
    p.setPen(pen(kInk, 1.1));
    p.setBrush(fill);
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygonF{QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4),
                             QPointF(r.right(), r.top() + 4)});
}

void printer(QPainter &p)
{
    paper(p, QRectF(5.5, 1.5, 9, 7));
    p.setPen(pen(kInk, 1.1));
    p.setBrush(QColor(190, 190, 200));
    p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 12.5, 9, 6));
    p.drawLine(QPointF(7, 15), QPointF(13, 15));
    dot(p, QPointF(15.8, 9.8), 0.9, kGreen);
}

// A compass-direction button: the kanji on a small dial with the
// direction's arrow.
Painter direction(const QString &kanji, double angleDegrees, const QColor &color)
{
    return [=](QPainter &p) {
        p.setPen(pen(QColor(120, 120, 130), 1));
        p.setBrush(QColor(245, 245, 250));
        p.drawEllipse(QPointF(10, 10), 8.5, 8.5);
        const double a = angleDegrees * std::numbers::pi / 180;
        arrowHead(p, QPointF(10 + 9.4 * std::cos(a), 10 + 9.4 * std::sin(a)), angleDegrees, 3.4, color);
        text(p, QRectF(3, 3, 14, 14), kanji, color, 10);
    };
}

// An altitude button: a horizon line, an eye at its left and the line of
// sight raised by the given angle.
Painter altitude(double degrees, const QString &label)
{
    return [=](QPainter &p) {
        p.setPen(pen(kGround, 2));
        p.drawLine(QPointF(1, 17.5), QPointF(19, 17.5));
        const QPointF eye(4, 16);
        const double a = -degrees * std::numbers::pi / 180;
        const double length = degrees > 60 ? 13 : 14;
        const QPointF to = degrees > 60 ? QPointF(10, 2) : QPointF(eye.x() + length * std::cos(a), eye.y() + length * std::sin(a));
        arrow(p, degrees > 60 ? QPointF(10, 16) : eye, to, kBlue);
        if (!label.isEmpty())
            text(p, QRectF(9, 0, 11, 10), label, kInk, 7);
    };
}

// A sky-content switch: a night tile with content drawn on it.
Painter onSky(const Painter &content)
{
    return [=](QPainter &p) {
        skyTile(p);
        content(p);
    };
}

void planetWithRing(QPainter &p, QPointF c)
{
    p.setPen(pen(QColor(230, 200, 140), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 7.5, 2.6);
    dot(p, c, 4.2, QColor(235, 190, 110));
    p.setPen(pen(QColor(230, 200, 140), 1.2));
    p.drawArc(QRectF(c.x() - 7.5, c.y() - 2.6, 15, 5.2), 180 * 16, 180 * 16);
}

void sunDisc(QPainter &p, QPointF c, double r, const QColor &color = kSun, bool rays = true)
{
    if (rays) {
        p.setPen(pen(color, 1.3));
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4;
            p.drawLine(QPointF(c.x() + (r + 1.5) * std::cos(a), c.y() + (r + 1.5) * std::sin(a)),
                       QPointF(c.x() + (r + 3.5) * std::cos(a), c.y() + (r + 3.5) * std::sin(a)));
        }
    }
    dot(p, c, r, color);
}

// Play arrows: two triangles pointing right (forward) or left (reverse).
Painter run(bool forward)
{
    return [=](QPainter &p) {
        clockFace(p, QPointF(10, 6.5), 5);
        const double s = forward ? 1 : -1;
        p.setPen(Qt::NoPen);
        p.setBrush(forward ? kGreen : kRed);
        for (double x0 : {10 - 7 * s, 10.0}) {
            const double x = x0;
            p.drawPolygon(QPolygonF{QPointF(x, 12.5), QPointF(x, 19), QPointF(x + 7 * s, 15.75)});
        }
    };
}

// Help: a blue book with a mark on it.
Painter helpBook(const QString &mark, const Painter &extra = {})
{
    return [=](QPainter &p) {
        p.setPen(pen(QColor(20, 50, 120), 1.1));
        p.setBrush(QColor(60, 110, 210));
        p.drawRoundedRect(QRectF(3.5, 1.5, 12, 17), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14.5, 3, 2, 14));
        text(p, QRectF(3.5, 2, 12, 15), mark, Qt::white, 12);
        if (extra)
            extra(p);
    };
}

const std::map<int, Painter> &painters()
{
    static const std::map<int, Painter> table = {
        // Zoom in and out.
        {cmd::ZoomIn, [](QPainter &p) {
             magnifier(p, QPointF(8, 8), 6);
             p.setPen(pen(kInk, 1.8));
             p.drawLine(QPointF(5, 8), QPointF(11, 8));
             p.drawLine(QPointF(8, 5), QPointF(8, 11));
         }},
        {cmd::ZoomOut, [](QPainter &p) {
             magnifier(p, QPointF(8, 8), 6);
             p.setPen(pen(kInk, 1.8));
             p.drawLine(QPointF(5, 8), QPointF(11, 8));
         }},
        // East, west, north, south: the kanji with the arrow to the side
        // they lie on when one faces south (north at the top).
        {cmd::LookEast, direction(QStringLiteral("東"), 180, kRed)},
        {cmd::LookWest, direction(QStringLiteral("西"), 0, kRed)},
        {cmd::LookNorth, direction(QStringLiteral("北"), -90, kBlue)},
        {cmd::LookSouth, direction(QStringLiteral("南"), 90, kBlue)},
        {cmd::LookZenith, altitude(90, {})},
        {cmd::LookAltitude45, altitude(45, QStringLiteral("45"))},
        {cmd::LookHorizon, altitude(0, {})},
        // Time controller: a clock with step arrows.
        {cmd::TimeController, [](QPainter &p) {
             clockFace(p, QPointF(10, 8), 6.5);
             arrowHead(p, QPointF(19, 17), 0, 4.5, kGreen);
             arrowHead(p, QPointF(1, 17), 180, 4.5, kRed);
         }},
        // View controller: four arrows round a dot.
        {cmd::ViewController, [](QPainter &p) {
             dot(p, QPointF(10, 10), 2, kInk);
             arrowHead(p, QPointF(10, 1), -90, 5, kBlue);
             arrowHead(p, QPointF(10, 19), 90, 5, kBlue);
             arrowHead(p, QPointF(1, 10), 180, 5, kBlue);
             arrowHead(p, QPointF(19, 10), 0, 5, kBlue);
         }},
        // Colours: a painter's palette.
        {cmd::ColorSettings, [](QPainter &p) {
             QPainterPath palette;
             palette.addEllipse(QRectF(1.5, 3, 17, 14));
             QPainterPath hole;
             hole.addEllipse(QRectF(11, 11, 3.5, 3.5));
             p.setPen(pen(QColor(120, 80, 40), 1));
             p.setBrush(QColor(230, 200, 150));
             p.drawPath(palette.subtracted(hole));
             dot(p, QPointF(6, 7.5), 1.9, kRed);
             dot(p, QPointF(10.5, 6.2), 1.9, kStar);
             dot(p, QPointF(14.8, 8.2), 1.9, kBlue);
             dot(p, QPointF(5.6, 12.5), 1.9, kGreen);
         }},
        // Daylight and ground light: the Sun over a lit horizon.
        {cmd::EarthLight, [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(140, 190, 250));
             p.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 3, 3);
             sunDisc(p, QPointF(10, 9), 3);
             p.setBrush(kGround);
             p.drawRect(QRectF(1.5, 14, 17, 4.5));
         }},
        // Save the picture: a floppy disk.
        {cmd::SaveBitmap, [](QPainter &p) {
             p.setPen(pen(QColor(20, 30, 80), 1.1));
             p.setBrush(QColor(50, 80, 170));
             p.drawPolygon(QPolygonF{QPointF(2, 2), QPointF(16, 2), QPointF(18, 4), QPointF(18, 18), QPointF(2, 18)});
             p.setBrush(QColor(220, 220, 225));
             p.drawRect(QRectF(5, 2, 9, 6));
             p.setBrush(QColor(50, 80, 170));
             p.drawRect(QRectF(10.5, 3, 2, 4));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4.5, 11, 11, 6.5));
             star(p, QPointF(10, 14.2), 2.8, kStar);
         }},
        // Centre mark: cross hairs.
        {cmd::CenterMark, onSky([](QPainter &p) {
             p.setPen(pen(QColor(255, 90, 90), 1.4));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(10, 10), 4.5, 4.5);
             p.drawLine(QPointF(10, 3), QPointF(10, 17));
             p.drawLine(QPointF(3, 10), QPointF(17, 10));
         })},
        // Proper names: a star with a name tag.
        {cmd::ProperNames, onSky([](QPainter &p) {
             star(p, QPointF(6.5, 7), 4.5, kStar);
             text(p, QRectF(8, 9, 11, 10), QStringLiteral("名"), Qt::white, 9);
         })},
        // Print.
        {cmd::Print, [](QPainter &p) { printer(p); }},
        // Print preview mode: a white page with black stars.
        {cmd::PrintPreview, [](QPainter &p) {
             paper(p, QRectF(3.5, 1.5, 13, 17));
             star(p, QPointF(8, 7), 2.6, Qt::black, Qt::black);
             star(p, QPointF(12.5, 12), 2, Qt::black, Qt::black);
             dot(p, QPointF(7, 14.5), 0.9, Qt::black);
         }},
        // Tool bar settings: a bar of buttons with a pencil.
        {cmd::ToolBarSettings, [](QPainter &p) {
             p.setPen(pen(kInk, 1));
             p.setBrush(QColor(220, 220, 228));
             p.drawRect(QRectF(1.5, 3.5, 17, 7));
             p.setBrush(QColor(120, 150, 220));
             for (double x : {3.0, 8.0, 13.0})
                 p.drawRect(QRectF(x, 5, 4, 4));
             p.setPen(pen(QColor(200, 120, 20), 2.4));
             p.drawLine(QPointF(8, 18), QPointF(16, 10));
             p.setPen(pen(kInk, 1));
             p.drawLine(QPointF(6.8, 19), QPointF(8, 18));
         }},
        // Help contents.
        {cmd::HelpContents, helpBook(QStringLiteral("?"))},
        // Keyword search in the help.
        {cmd::HelpSearch, helpBook(QStringLiteral("?"), [](QPainter &p) { magnifier(p, QPointF(13, 13), 3.5); })},
        // How to use the help: the book with an arrow pointer.
        {cmd::HelpUsage, helpBook(QStringLiteral("?"), [](QPainter &p) {
             p.setPen(pen(kInk, 0.9));
             p.setBrush(Qt::white);
             p.drawPolygon(QPolygonF{QPointF(12, 10), QPointF(12, 19), QPointF(14.3, 16.8), QPointF(16, 19.5),
                                     QPointF(17.4, 18.8), QPointF(15.8, 16.2), QPointF(18.6, 16)});
         })},
        // The simulated time: a clock.
        {cmd::DateTimeDialog, [](QPainter &p) { clockFace(p, QPointF(10, 10), 8.5); }},
        // View direction and field: an eye on a framed field.
        {cmd::ViewDialog, [](QPainter &p) {
             p.setPen(pen(kInk, 1.1));
             p.setBrush(kNight);
             p.drawRect(QRectF(6.5, 1.5, 12, 10));
             star(p, QPointF(12.5, 6.5), 2.6, kStar);
             p.setPen(QPen(kBlue, 1, Qt::DashLine));
             p.drawLine(QPointF(3, 16), QPointF(6.5, 1.5));
             p.drawLine(QPointF(3, 16), QPointF(18.5, 11.5));
             p.setPen(pen(kInk, 1.1));
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(4, 16), 3.2, 2.2);
             dot(p, QPointF(4, 16), 1.1, kInk);
         }},
        // Search for an object: a magnifier over a star.
        {cmd::SearchDialog, [](QPainter &p) {
             magnifier(p, QPointF(8, 8), 6, QColor(40, 60, 130));
             star(p, QPointF(8, 8), 3.8, kStar);
         }},
        // The observing site: a map pin on a globe.
        {cmd::SiteDialog, [](QPainter &p) {
             p.setPen(pen(QColor(30, 90, 60), 1));
             p.setBrush(QColor(120, 190, 240));
             p.drawEllipse(QPointF(10, 12), 7, 7);
             p.setPen(pen(QColor(40, 120, 70), 1));
             p.drawLine(QPointF(3, 12), QPointF(17, 12));
             p.drawEllipse(QPointF(10, 12), 3, 7);
             p.setPen(pen(QColor(120, 0, 0), 1));
             p.setBrush(kRed);
             QPainterPath pin;
             pin.moveTo(10, 13);
             pin.lineTo(6.4, 6);
             pin.arcTo(QRectF(6, 1, 8, 8), 200, -220);
             pin.closeSubpath();
             p.drawPath(pin);
             dot(p, QPointF(10, 5), 1.3, Qt::white);
         }},
        // Display settings: a monitor showing the sky.
        {cmd::DisplayDialog, [](QPainter &p) {
             p.setPen(pen(kInk, 1.2));
             p.setBrush(kNight);
             p.drawRoundedRect(QRectF(1.5, 2.5, 17, 12), 1.5, 1.5);
             star(p, QPointF(7, 8), 2.6, kStar);
             dot(p, QPointF(13, 6), 0.9, Qt::white);
             dot(p, QPointF(14, 11), 0.9, Qt::white);
             p.setPen(pen(kInk, 1.6));
             p.drawLine(QPointF(10, 14.5), QPointF(10, 17.5));
             p.drawLine(QPointF(6, 18), QPointF(14, 18));
         }},
        // Continuous-run settings: a gear with a play mark.
        {cmd::AutoRunSettings, [](QPainter &p) {
             p.setPen(pen(kInk, 3));
             for (int i = 0; i < 8; ++i) {
                 const double a = i * std::numbers::pi / 4;
                 p.drawLine(QPointF(10 + 5 * std::cos(a), 10 + 5 * std::sin(a)),
                            QPointF(10 + 8 * std::cos(a), 10 + 8 * std::sin(a)));
             }
             dot(p, QPointF(10, 10), 6, kInk);
             dot(p, QPointF(10, 10), 4.2, QColor(235, 235, 240));
             p.setBrush(kGreen);
             p.drawPolygon(QPolygonF{QPointF(8.5, 7.5), QPointF(8.5, 12.5), QPointF(12.5, 10)});
         }},
        {cmd::RunForward, run(true)},
        {cmd::RunReverse, run(false)},
        // Bayer letters: a star labelled alpha.
        {cmd::BayerNames, onSky([](QPainter &p) {
             star(p, QPointF(6.5, 7), 4.5, kStar);
             text(p, QRectF(8, 7.5, 11, 11), QStringLiteral("α"), Qt::white, 11);
         })},
        // Constellation names in Japanese.
        {cmd::ConstellationNames, onSky([](QPainter &p) {
             dot(p, QPointF(4.5, 4.5), 1, Qt::white);
             dot(p, QPointF(15.5, 5), 1, Qt::white);
             text(p, QRectF(2, 3, 16, 16), QStringLiteral("和"), QColor(140, 220, 255), 12);
         })},
        // Nebulae and clusters: a fuzzy spiral.
        {cmd::DeepSky, onSky([](QPainter &p) {
             QRadialGradient glow(QPointF(0, 0), 7);
             glow.setColorAt(0, QColor(255, 255, 255, 230));
             glow.setColorAt(0.4, QColor(190, 170, 255, 160));
             glow.setColorAt(1, QColor(190, 170, 255, 0));
             p.setPen(Qt::NoPen);
             p.setBrush(glow);
             p.save();
             p.translate(10, 10);
             p.rotate(-30);
             p.drawEllipse(QPointF(0, 0), 7.5, 4);
             p.restore();
         })},
        // Sun, Moon and planets: a ringed planet.
        {cmd::SolarSystem, onSky([](QPainter &p) { planetWithRing(p, QPointF(10, 10)); })},
        // The horizon: ground under a starry sky.
        {cmd::Horizon, onSky([](QPainter &p) {
             dot(p, QPointF(6, 5), 1, Qt::white);
             dot(p, QPointF(13, 7), 1, Qt::white);
             p.setPen(Qt::NoPen);
             p.setBrush(kGround);
             QPainterPath ground;
             ground.moveTo(1.5, 12);
             ground.quadTo(10, 9.5, 18.5, 12);
             ground.lineTo(18.5, 18.5);
             ground.lineTo(1.5, 18.5);
             ground.closeSubpath();
             p.drawPath(ground);
         })},
        // Constellation lines: stars joined.
        {cmd::ConstellationLines, onSky([](QPainter &p) {
             const QPolygonF figure{QPointF(4, 15), QPointF(7, 8), QPointF(12, 10), QPointF(16, 4)};
             p.setPen(pen(QColor(120, 200, 255), 1.1));
             p.drawPolyline(figure);
             p.drawLine(QPointF(12, 10), QPointF(15, 15));
             for (const QPointF &s : figure)
                 dot(p, s, 1.5, Qt::white);
             dot(p, QPointF(15, 15), 1.5, Qt::white);
         })},
        // Altitude and azimuth lines: a curved grid.
        {cmd::HorizontalGrid, onSky([](QPainter &p) {
             p.setPen(pen(QColor(120, 220, 140), 1));
             p.setBrush(Qt::NoBrush);
             for (double y : {6.0, 11.0, 16.0})
                 p.drawArc(QRectF(-6, y - 3, 32, 14), 30 * 16, 120 * 16);
             p.drawLine(QPointF(10, 2), QPointF(10, 18));
             p.drawLine(QPointF(4, 3), QPointF(6, 18));
             p.drawLine(QPointF(16, 3), QPointF(14, 18));
         })},
        // Direction marks on the horizon.
        {cmd::DirectionMarks, onSky([](QPainter &p) {
             p.setPen(pen(kGround, 1.5));
             p.drawLine(QPointF(2, 15), QPointF(18, 15));
             text(p, QRectF(2, 3, 8, 10), QStringLiteral("南"), QColor(255, 230, 120), 8);
             text(p, QRectF(10, 3, 8, 10), QStringLiteral("西"), QColor(255, 230, 120), 8);
         })},
        // Real view: stars of graded size and colour.
        {cmd::RealView, onSky([](QPainter &p) {
             dot(p, QPointF(6, 7), 2.8, QColor(255, 250, 230));
             dot(p, QPointF(13.5, 6), 1.8, QColor(255, 170, 120));
             dot(p, QPointF(12, 13.5), 2.2, QColor(170, 200, 255));
             dot(p, QPointF(5, 14), 1, Qt::white);
             dot(p, QPointF(16, 16), 0.8, Qt::white);
         })},
        // About: an information mark.
        {cmd::About, [](QPainter &p) {
             dot(p, QPointF(10, 10), 8.5, kBlue);
             text(p, QRectF(1.5, 1.5, 17, 17), QStringLiteral("i"), Qt::white, 13);
         }},
    };
    return table;
}

// The Moon disc with its lit part: elongation F = 180 + 45 × phase index
// (degrees; 0 new, 180 full), seen from the north, waxing lit on the right.
void moonDisc(QPainter &p, QPointF c, double r, int phase, bool below)
{
    const double f = std::fmod(180 + 45.0 * phase, 360) * std::numbers::pi / 180;
    const QColor dark = below ? QColor(45, 45, 50) : QColor(70, 70, 80);
    const QColor lit = below ? QColor(120, 115, 80) : QColor(250, 235, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawEllipse(c, r, r);

    // Each row lies lit from the terminator (x = s cos F for waxing,
    // -s cos F for waning, s the half chord) to the lit limb.
    const bool waxing = std::sin(f) >= 0;
    QPolygonF limb, terminator;
    constexpr int kRows = 24;
    for (int i = 0; i <= kRows; ++i) {
        const double a = -std::numbers::pi / 2 + std::numbers::pi * i / kRows;
        const double y = r * std::sin(a);
        const double s = r * std::cos(a);
        limb << QPointF(c.x() + (waxing ? s : -s), c.y() + y);
        terminator.prepend(QPointF(c.x() + (waxing ? s : -s) * std::cos(f), c.y() + y));
    }
    if (std::fabs(std::cos(f) - 1) < 1e-9)
        return;  // new Moon: nothing lit
    QPolygonF shape = limb;
    for (const QPointF &point : terminator)
        shape << point;
    p.setBrush(lit);
    p.drawPolygon(shape);
}

}  // namespace

QIcon commandIcon(int commandId)
{
    const auto it = painters().find(commandId);
    return it == painters().end() ? QIcon() : iconOf(it->second);
}

std::vector<int> commandsWithIcons()
{
    std::vector<int> ids;
    for (const auto &entry : painters())
        ids.push_back(entry.first);
    return ids;
}

QPixmap separatorPicture()
{
    QPixmap pixmap(20, 8);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(2, 3, 17, 3);
    p.setPen(Qt::white);
    p.drawLine(2, 4, 17, 4);
    return pixmap;
}

QPixmap moonPicture(int index, qreal pixelRatio)
{
    if (index < 0 || index >= kMoonPictureCount)
        index = 0;
    const bool below = index >= 8;
    return render(kStatusPictureSize, pixelRatio, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(below ? QColor(20, 20, 30) : QColor(16, 28, 80));
        p.drawRect(QRectF(0, 0, kStatusPictureSize, kStatusPictureSize));
        moonDisc(p, QPointF(8, below ? 7 : 8), 6.2, index % 8, below);
        if (below) {
            // Under the ground: the lower part covered by the horizon.
            p.setBrush(QColor(40, 70, 35));
            p.drawRect(QRectF(0, 11, kStatusPictureSize, 5));
        }
    });
}

QPixmap sunPicture(int index, qreal pixelRatio)
{
    if (index < 0 || index >= kSunPictureCount)
        index = 0;
    return render(kStatusPictureSize, pixelRatio, [&](QPainter &p) {
        const QColor sky[] = {QColor(120, 180, 245), QColor(16, 28, 80), QColor(240, 150, 90)};
        const double sunY[] = {6.5, 14.5, 11};
        p.setPen(Qt::NoPen);
        p.setBrush(sky[index]);
        p.drawRect(QRectF(0, 0, kStatusPictureSize, kStatusPictureSize));
        sunDisc(p, QPointF(8, sunY[index]), index == 0 ? 3 : 3.5, index == 1 ? QColor(150, 90, 20) : kSun, index == 0);
        p.setBrush(index == 1 ? QColor(40, 70, 35) : kGround);
        p.drawRect(QRectF(0, 11, kStatusPictureSize, 5));
    });
}

QImage programIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64 x 64 grid; nocturva.svg of the desktop files is the same
    // picture.
    p.scale(size / 64.0, size / 64.0);
    QRadialGradient sky(QPointF(32, 24), 40);
    sky.setColorAt(0, QColor(40, 60, 140));
    sky.setColorAt(1, QColor(8, 12, 45));
    p.setPen(QPen(QColor(180, 190, 230), 2));
    p.setBrush(sky);
    p.drawEllipse(QPointF(32, 32), 30, 30);
    // A crescent Moon and a few stars.
    QPainterPath moon;
    moon.addEllipse(QPointF(22, 24), 11, 11);
    QPainterPath bite;
    bite.addEllipse(QPointF(27, 20), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 230, 140));
    p.drawPath(moon.subtracted(bite));
    star(p, QPointF(44, 22), 7, kStar, kStar);
    star(p, QPointF(33, 33), 4, Qt::white, Qt::white);
    star(p, QPointF(50, 34), 3, Qt::white, Qt::white);
    p.setBrush(QColor(30, 60, 30));
    QPainterPath ground;
    ground.moveTo(4, 44);
    ground.quadTo(32, 36, 60, 44);
    ground.arcTo(QRectF(2, 2, 60, 60), -17, -146);
    p.drawPath(ground);
    p.end();
    return image;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}

}  // namespace nocturva
