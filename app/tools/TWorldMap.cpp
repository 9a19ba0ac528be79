#include "tools/TWorldMap.h"

#include <QMouseEvent>
#include <QPainter>

// The resource lives in a static library: its registration has to be
// pulled in by name.
static void initWorldMapResource()
{
    Q_INIT_RESOURCE(worldmap);
}

namespace nocturva {

const QImage &TWorldMap::mapImage()
{
    static const QImage image = [] {
        initWorldMapResource();
        return QImage(QStringLiteral(":/worldmap.png"));
    }();
    return image;
}

TWorldMap::TWorldMap(QWidget *parent) : QWidget(parent), map_(mapImage())
{
    setMouseTracking(true);
    setFixedSize(sizeHint());
}

QSize TWorldMap::sizeHint() const
{
    return {map_.width() + 2 * kFrame, map_.height() + 2 * kFrame};
}

void TWorldMap::setMarker(MapPixel pixel)
{
    marker_ = pixel;
    update();
}

MapPosition TWorldMap::markedPosition() const
{
    return marker_ ? mapPositionAt(*marker_, map_.width(), map_.height()) : MapPosition{};
}

std::optional<MapPixel> TWorldMap::pixelAt(const QPoint &point) const
{
    const QPoint p = point - QPoint(kFrame, kFrame);
    if (p.x() < 0 || p.y() < 0 || p.x() >= map_.width() || p.y() >= map_.height())
        return std::nullopt;
    return MapPixel{p.x(), p.y()};
}

void TWorldMap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = map_.width();
    const int h = map_.height();
    painter.translate(kFrame, kFrame);
    painter.drawImage(0, 0, map_);

    // The sunken frame: the inner ring dark on the top and left, light on
    // the right and bottom; the outer ring grey and white.
    auto ring = [&](int inset, const QColor &topLeft, const QColor &bottomRight) {
        const int left = -inset, top = -inset, right = w - 1 + inset, bottom = h - 1 + inset;
        painter.setPen(topLeft);
        painter.drawLine(left, top, right, top);
        painter.drawLine(left, top, left, bottom);
        painter.setPen(bottomRight);
        painter.drawLine(right, top + 1, right, bottom);
        painter.drawLine(left + 1, bottom, right, bottom);
    };
    ring(1, Qt::black, QColor(192, 192, 192));
    ring(2, QColor(128, 128, 128), Qt::white);

    painter.setPen(Qt::red);
    painter.drawLine(0, h / 2, w - 1, h / 2);

    if (marker_) {
        painter.setPen(Qt::red);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(marker_->x - 2, marker_->y - 2, 4, 4));
    }
}

void TWorldMap::moveMarkerTo(const QPoint &point)
{
    const std::optional<MapPixel> pixel = pixelAt(point);
    if (!pixel)
        return;
    setMarker(*pixel);
    emit markerMoved(markedPosition());
}

void TWorldMap::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The press grabs the mouse until the release, so a drag that leaves the
    // map still ends here.
    dragging_ = true;
    moveMarkerTo(event->position().toPoint());
}

void TWorldMap::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const bool onMap = pixelAt(point).has_value();
    setCursor(onMap ? Qt::CrossCursor : Qt::ArrowCursor);
    if (dragging_ && onMap)
        moveMarkerTo(point);
}

void TWorldMap::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

}  // namespace nocturva
