#include "tools/SkyEditInteraction.h"

#include "main/MessageBoxes.h"
#include "main/SkyContext.h"
#include "render/ComposeFrame.h"
#include "sky/Picking.h"
#include "tools/TStarEdit.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace nocturva {

// The stroke being drawn, painted over the sky view: a child widget with no
// background of its own, so that its XORed dotted line lands on the picture
// below it and vanishes with the next repaint of the stroke.
class StrokeOverlay : public QWidget {
public:
    StrokeOverlay(QWidget *skyView, const SkyEditInteraction &interaction)
        : QWidget(skyView), interaction_(interaction)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(skyView->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const std::vector<QPoint> &points = interaction_.strokeOnScreen();
        if (points.empty())
            return;
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        if (points.size() >= 2)
            painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        const int moving = interaction_.movingPoint();
        if (moving >= 0 && static_cast<std::size_t>(moving) < points.size()) {
            // The 5 x 5 box (x - 2, y - 2) to (x + 3, y + 3) round the moving point.
            const QPoint at = points[static_cast<std::size_t>(moving)];
            painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
            painter.drawRect(at.x() - 2, at.y() - 2, 4, 4);
        }
    }

private:
    const SkyEditInteraction &interaction_;
};

namespace {

// A staging buffer holds a figure, one inserted point and its end mark.
constexpr std::size_t kStagingCapacity = kMaxFigurePoints + 2;
constexpr LinePoint kNewLineEnd{kFigureEnd, kFigureEnd, kFigureEnd};

}  // namespace

SkyEditInteraction::SkyEditInteraction(SkyContext &sky, TStarEdit &editor) : sky_(sky), editor_(editor)
{
    points_.reserve(kStagingCapacity);
    screen_.reserve(kStagingCapacity);
    sky_.setMouseTool(this);
}

SkyEditInteraction::~SkyEditInteraction()
{
    sky_.setMouseTool(nullptr);
    delete overlay_.data();
    if (QWidget *view = sky_.skyView())
        view->unsetCursor();
}

bool SkyEditInteraction::active() const
{
    return editor_.isVisible();
}

LinePoint SkyEditInteraction::pointedAt(const QPoint &pos) const
{
    const Projection &projection = sky_.model().projection;
    double azimuth = projection.viewAzimuthDegrees;
    double altitude = projection.viewAltitudeDegrees;
    projection.ScreenToHorizontal(pos.x(), pos.y(), azimuth, altitude);
    const FixedVec v = pointedEquatorialOfDate(projection, azimuth, altitude);
    return {static_cast<std::int16_t>(v.x), static_cast<std::int16_t>(v.y), static_cast<std::int16_t>(v.z)};
}

// Copies a figure into the staging buffer with the screen point of each
// of its points.
void SkyEditInteraction::takeFigure(int figure)
{
    const UserDrawing &drawing = editor_.figureList().figures[static_cast<std::size_t>(figure)];
    const Projection &projection = sky_.model().projection;
    points_.assign(drawing.points.begin(), drawing.points.begin() + static_cast<std::ptrdiff_t>(drawing.pointCount()));
    screen_.clear();
    for (const LinePoint &p : points_) {
        int x = 0;
        int y = 0;
        projection.ProjectEquatorial(p.x, p.y, p.z, x, y);
        screen_.emplace_back(x, y);
    }
    line_ = figure;
}

bool SkyEditInteraction::mousePress(QMouseEvent &event)
{
    if (!active() || event.button() != Qt::LeftButton)
        return false;  // the right button opens the context menu as ever
    const QPoint pos = event.position().toPoint();
    const LinePoint pressed = pointedAt(pos);
    const LineHit hit = editor_.hitLines(pos);
    moved_ = false;
    if (!editor_.editMode() || hit.result < 0) {
        sky_.skyView()->setCursor(Qt::CrossCursor);
        stroke_ = Stroke::NewLine;
        points_.assign(1, pressed);
        screen_.assign(1, pos);
        line_ = -1;
        moving_ = 0;
    } else if (hit.result == 1) {
        takeFigure(hit.figure);
        stroke_ = Stroke::MoveVertex;
        moving_ = hit.point;
        sky_.showStatus(QString::asprintf("頂点移動開始 LineNo:%d  PointNo:%d", hit.figure, hit.point));
    } else if (hit.result == 3) {
        takeFigure(hit.figure);
        if (points_.size() >= kMaxFigurePoints) {
            endStroke();  // a full figure takes no more points
            return true;
        }
        stroke_ = Stroke::InsertVertex;
        moving_ = hit.point + 1;
        points_.insert(points_.begin() + moving_, pressed);
        screen_.insert(screen_.begin() + moving_, pos);
        sky_.showStatus(QString::asprintf("頂点追加開始 LineNo:%d  PointNo:%d", hit.figure, moving_));
    }
    showStroke();
    return true;
}

bool SkyEditInteraction::mouseMove(QMouseEvent &event)
{
    if (!active())
        return false;
    const QPoint pos = event.position().toPoint();
    QWidget *view = sky_.skyView();
    if (!(event.buttons() & Qt::LeftButton) || stroke_ == Stroke::None) {
        const LineHit hit = editor_.hitLines(pos);
        switch (hit.result) {
        case 1: view->setCursor(Qt::SizeAllCursor); break;       // a vertex to move
        case 2: view->setCursor(Qt::CrossCursor); break;         // an end to draw on from
        case 3: view->setCursor(Qt::PointingHandCursor); break;  // a segment to insert into
        default: view->setCursor(Qt::ArrowCursor); break;
        }
        if (hit.result < 0)
            return false;  // the view shows where the pointer is
        sky_.showStatus(QString::asprintf("LineNo:%d  PointNo:%d  flag:%d", hit.figure, hit.point, hit.kind));
        return true;
    }
    moved_ = true;
    const LinePoint at = pointedAt(pos);
    switch (stroke_) {
    case Stroke::MoveVertex:
    case Stroke::InsertVertex:
        points_[static_cast<std::size_t>(moving_)] = at;
        screen_[static_cast<std::size_t>(moving_)] = pos;
        sky_.showStatus(QString::fromUtf8(stroke_ == Stroke::MoveVertex ? "頂点移動中" : "頂点追加中"));
        break;
    case Stroke::NewLine:
        if (editor_.modeValue() == kTraceMode) {
            if (points_.size() < kMaxFigurePoints) {
                points_.push_back(at);
                screen_.push_back(pos);
            }
            sky_.showStatus(QString::asprintf("Point = %3d 個", static_cast<int>(points_.size())));
        } else {
            // The rubber band: one segment from the first point.
            points_.resize(1);
            screen_.resize(1);
            points_.push_back(at);
            screen_.push_back(pos);
        }
        moving_ = static_cast<int>(points_.size()) - 1;
        break;
    case Stroke::None: break;
    }
    showStroke();
    return true;
}

bool SkyEditInteraction::mouseRelease(QMouseEvent &event)
{
    if (!active() || event.button() != Qt::LeftButton)
        return false;
    if (moved_) {
        switch (stroke_) {
        case Stroke::MoveVertex:
        case Stroke::InsertVertex:
            points_.push_back(kNewLineEnd);
            editor_.setLines(line_, points_);
            break;
        case Stroke::NewLine:
            // A click without a drag, or a stroke that never left its first
            // point, adds nothing.
            if (points_.size() > 1 && points_[1].x != points_[0].x) {
                points_.push_back(kNewLineEnd);
                editor_.addLines(points_);
            }
            break;
        case Stroke::None: break;
        }
    }
    endStroke();
    sky_.skyView()->setCursor(Qt::ArrowCursor);
    sky_.redraw();
    return true;
}

bool SkyEditInteraction::mouseDoubleClick(QMouseEvent &)
{
    // The double click centres the view as ever; a stroke begun by its
    // first press is dropped.
    endStroke();
    return false;
}

void SkyEditInteraction::endStroke()
{
    stroke_ = Stroke::None;
    moved_ = false;
    line_ = -1;
    moving_ = -1;
    points_.clear();
    screen_.clear();
    if (overlay_)
        overlay_->hide();
}

void SkyEditInteraction::showStroke()
{
    QWidget *view = sky_.skyView();
    if (!overlay_)
        overlay_ = new StrokeOverlay(view, *this);
    overlay_->setGeometry(view->rect());
    overlay_->show();
    overlay_->update();
}

void SkyEditInteraction::addContextItems(QMenu &menu, const QPoint &pos)
{
    if (!active())
        return;
    menuHit_ = editor_.hitLines(pos);
    if (menuHit_.result >= 0)
        editor_.select(menuHit_.figure);  // the figure is drawn marked while the menu is up
    QAction *vertex = menu.addAction(QStringLiteral("頂点の削除(&P)"));
    vertex->setEnabled(canDeleteVertex());
    QObject::connect(vertex, &QAction::triggered, vertex, [this] { deleteVertex(); });
    QAction *segment = menu.addAction(QStringLiteral("線分の削除(&L)"));
    segment->setEnabled(canDeleteSegment());
    QObject::connect(segment, &QAction::triggered, segment, [this] { deleteSegment(); });
    menu.addSeparator();
}

void SkyEditInteraction::deleteVertex()
{
    const LineHit hit = menuHit_;
    menuHit_ = {};
    const std::vector<UserDrawing> &figures = editor_.figureList().figures;
    if (hit.result < 0 || hit.kind != 1 || hit.figure < 0 || static_cast<std::size_t>(hit.figure) >= figures.size())
        return;
    const std::vector<LinePoint> rest = withoutPoint(figures[static_cast<std::size_t>(hit.figure)], hit.point);
    if (rest.size() - 1 > 1) {
        editor_.setLines(hit.figure, rest);
    } else if (MessageBoxes::show(sky_.skyView(), QStringLiteral("その頂点は削除できません。線分を削除しますか？"),
                                  QStringLiteral("確認"), MessageIcon::Question,
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        editor_.delLines(hit.figure);
    }
    sky_.redraw();
}

void SkyEditInteraction::deleteSegment()
{
    const LineHit hit = menuHit_;
    menuHit_ = {};
    if (hit.result < 0)
        return;
    editor_.delLines(hit.figure);
    sky_.redraw();
}

}  // namespace nocturva
