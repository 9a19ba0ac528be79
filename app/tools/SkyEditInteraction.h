// SkyEditInteraction: the sky view's mouse while the sky editor is shown.
// A press starts a new stroke, or in the 編集 mode takes a vertex to move or
// a segment to insert a vertex into; moving with the button draws the
// stroke (rubber band in the straight mode, trace in the 軌跡 mode) or moves
// the vertex, dotted and XORed over the picture with a 5 x 5 box round the
// moving point; the release hands the figure to the editor. A right click
// adds 頂点の削除 and 線分の削除 for the figure under the pointer.
#pragma once

#include "catalogue/CatalogueRecords.h"
#include "main/SkyMouseTool.h"
#include "sky/SkyEditFigures.h"

#include <QPoint>
#include <QPointer>

#include <vector>

class QWidget;

namespace nocturva {

class SkyContext;
class TStarEdit;

class SkyEditInteraction : public SkyMouseTool {
public:
    // Installs itself as the sky view's mouse tool until destroyed.
    SkyEditInteraction(SkyContext &sky, TStarEdit &editor);
    ~SkyEditInteraction();

    bool mousePress(QMouseEvent &event) override;
    bool mouseMove(QMouseEvent &event) override;
    bool mouseRelease(QMouseEvent &event) override;
    bool mouseDoubleClick(QMouseEvent &event) override;
    void addContextItems(QMenu &menu, const QPoint &pos) override;

    // The context menu's commands, on what the last right click hit.
    bool canDeleteVertex() const { return menuHit_.result >= 0 && menuHit_.kind == 1; }
    bool canDeleteSegment() const { return menuHit_.result >= 0; }
    void deleteVertex();
    void deleteSegment();

    // The stroke being drawn, in screen points (empty when none), and the
    // index of its moving point.
    const std::vector<QPoint> &strokeOnScreen() const { return screen_; }
    int movingPoint() const { return moving_; }

private:
    enum class Stroke { None, NewLine, MoveVertex, InsertVertex };

    bool active() const;
    LinePoint pointedAt(const QPoint &pos) const;
    void takeFigure(int figure);
    void endStroke();
    void showStroke();

    SkyContext &sky_;
    TStarEdit &editor_;
    Stroke stroke_ = Stroke::None;
    bool moved_ = false;
    int line_ = -1;
    int moving_ = -1;
    // The staging buffer of the stroke and its screen points, allocated once.
    std::vector<LinePoint> points_;
    std::vector<QPoint> screen_;
    LineHit menuHit_;
    QPointer<QWidget> overlay_;  // the dotted stroke over the sky view
};

}  // namespace nocturva
