// The black-on-white picture for the printer and the print preview.
#include "render/ComposeFrame.h"

#include "common/BuildInfo.h"
#include "common/DecimalText.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace nocturva {

namespace {

// The footer's closing mark.
const char *const kMakerMark = "☆";

void drawFooter(const SkyModel &model, QPainter &painter, int s)
{
    const SimulatedTime &t = model.settings.time;
    const QString text =
        QString::asprintf(" %4d/%2d/%2d %2d:%02d ( %s ) - Printed by %s V%s ", decimalInt(t.year),
                          decimalInt(t.month), decimalInt(t.day), decimalInt(t.hour), decimalInt(t.minute),
                          model.settings.location.name.c_str(), productName(), productVersion())
        + QString::fromUtf8(kMakerMark);
    painter.setFont(model.resources.font(11 * s));
    const QFontMetrics metrics = painter.fontMetrics();
    const int x = 10 * s, y = 10 * s;
    const QRect extent = metrics.boundingRect(QRect(x, y, 100000, 100000), Qt::TextExpandTabs, text);
    const int cx = extent.width(), cy = extent.height();
    painter.fillRect(QRect(QPoint(x - 2 * s, y - 2 * s), QPoint(x + cx + 2 * s - 1, y + cy + 2 * s - 1)), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    const int left = x - 2 * s, top = y - 2 * s, right = x + cx + 2 * s, bottom = y + cy + 2 * s;
    painter.drawLine(left, top, right, top);
    painter.drawLine(right, top, right, bottom);
    painter.drawLine(right, bottom, left, bottom);
    painter.drawLine(left, bottom, left, top);
    painter.drawText(QRect(x, y, cx + 1, cy + 1), Qt::TextExpandTabs, text);
}

}  // namespace

void ComposePrint(SkyModel &model, QPainter &painter, int symbolUnit, int footerScale)
{
    model.advance();
    DrawPrint(model, painter, symbolUnit, footerScale);
}

void DrawPrint(const SkyModel &model, QPainter &painter, int symbolUnit, int footerScale)
{
    DrawPrint(model, model.projection, painter, symbolUnit, footerScale);
}

void DrawPrint(const SkyModel &model, const Projection &projection, QPainter &painter, int symbolUnit,
               int footerScale)
{
    const ViewSettings &view = model.settings.view;

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    SkyScene scene = model.scene(projection, symbolUnit, footerScale, 1);
    beginLabels(model, scene);
    LayerTarget page;
    page.painter = &painter;
    page.print = true;

    if (view.centerMark != 0)
        DrawCenterMark(scene, page);
    DrawGridsAndCircles(scene, page);
    if (view.seizaOutline != 0)
        DrawBoundaries(scene, page);
    if (view.seizaPic != 0)
        DrawConstellationPictures(scene, page);
    if (view.seizaLine1 != 0)
        DrawConstellationLines(scene, page);
    DrawConstellationNames(scene, page);
    if (view.seiun != 0)
        DrawDeepSky(scene, page);
    // On paper the limit is never lowered for daylight.
    const int limit = starLimitTenths(view.starBright);
    DrawStars(scene, page, limit);
    if (view.starName4 != 0)
        DrawStarNames(scene, page, limit);
    if (view.wakusei != 0) {
        DrawSolarSystem(scene, page, limit);
        if (view.wakuseiName != 0)
            DrawSolarSystemNames(scene, page);
    }
    placeLabels(model, scene, painter, true);
    DrawHorizon(scene, page);
    DrawUserDrawings(scene, page, model.editor.joinMode);

    drawFooter(model, painter, footerScale);

    // The frame around the picture. It runs along the picture's outermost
    // pixels, on the edge of the page's clip: a viewer or printer that snaps
    // hairlines to its own dots may move it just outside, so it is drawn
    // unclipped.
    const int w = projection.screenWidth - 1, h = projection.screenHeight - 1;
    painter.save();
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(0, 0, w, 0);
    painter.drawLine(w, 0, w, h);
    painter.drawLine(w, h, 0, h);
    painter.drawLine(0, h, 0, 0);
    painter.restore();
}

}  // namespace nocturva
