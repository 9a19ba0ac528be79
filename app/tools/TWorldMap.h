// TWorldMap: the world map control of TLocMap. It paints the map bitmap
// (500 × 293, left edge 30° W, top edge 90° N) inside a two-pixel sunken
// frame, the equator in red, and the marker: a red circle filled white in
// the 5 × 5 box around the marked pixel. A left press on the map moves the
// marker there and dragging moves it along; the cursor is a cross over the
// map. Pixel coordinates are relative to the map's top-left corner.
#pragma once

#include "sky/WorldMapPosition.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace nocturva {

class TWorldMap : public QWidget {
    Q_OBJECT
public:
    // Width of the sunken frame around the map, in pixels.
    static constexpr int kFrame = 2;

    explicit TWorldMap(QWidget *parent = nullptr);

    // The map bitmap, a resource of the program.
    static const QImage &mapImage();
    int mapWidth() const { return map_.width(); }
    int mapHeight() const { return map_.height(); }

    // The marked pixel, if any.
    std::optional<MapPixel> marker() const { return marker_; }
    void setMarker(MapPixel pixel);
    // The marked position (by the pixel rule), or a default when unmarked.
    MapPosition markedPosition() const;
    bool dragging() const { return dragging_; }

    QSize sizeHint() const override;

signals:
    // The marker moved under the mouse.
    void markerMoved(const nocturva::MapPosition &position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The map pixel under a point of the widget, if the point is on the map.
    std::optional<MapPixel> pixelAt(const QPoint &point) const;
    void moveMarkerTo(const QPoint &point);

    QImage map_;
    std::optional<MapPixel> marker_;
    bool dragging_ = false;
};

}  // namespace nocturva
