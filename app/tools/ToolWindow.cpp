#include "tools/ToolWindow.h"

#include "catalogue/Profile.h"
#include "catalogue/Settings.h"

#include <QHideEvent>

namespace nocturva {

ToolWindow::ToolWindow(Profile &profile, const char *section, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), profile_(profile), section_(section)
{
}

ToolWindow::~ToolWindow()
{
    // hideEvent no longer reaches this class while the base destroys the window.
    if (isVisible())
        savePosition();
}

void ToolWindow::setFirstPlace(QWidget *anchor, Qt::Corner corner)
{
    anchor_ = anchor;
    corner_ = corner;
}

void ToolWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        moveToPlace();
    QDialog::setVisible(visible);
}

void ToolWindow::moveToPlace()
{
    profile_.setSection(section_);
    if (profile_.hasKey("WindowLeft") || profile_.hasKey("WindowTop")) {
        const WindowPosition saved = readWindowPosition(profile_, section_, {pos().x(), pos().y()});
        placeFrame(QPoint(saved.left, saved.top));
        return;
    }
    if (!anchor_)
        return;
    constexpr int kMargin = 16;
    const QSize outer = frameGeometry().size();  // the frame's size where it is known already
    const QRect area(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
    const QRect inside = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const bool right = corner_ == Qt::TopRightCorner || corner_ == Qt::BottomRightCorner;
    const bool bottom = corner_ == Qt::BottomLeftCorner || corner_ == Qt::BottomRightCorner;
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    const QSize size = outer.expandedTo(this->size());
    placeFrame(QPoint(right ? inside.right() + 1 - size.width() : inside.left(),
                      bottom ? inside.bottom() + 1 - size.height() : inside.top()));
}

void ToolWindow::placeFrame(const QPoint &frameCorner)
{
    // A window never framed yet does not know its frame: a place given now
    // may be taken for its client area's. The frame around this window's
    // parent (the main frame) tells how far the client sits inside.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const bool framed = frameGeometry().topLeft() != geometry().topLeft();
    if (!framed && owner && owner->isVisible()) {
        const QPoint inset = owner->geometry().topLeft() - owner->frameGeometry().topLeft();
        if (inset != QPoint(0, 0)) {
            setGeometry(QRect(frameCorner + inset, size()));
            return;
        }
    }
    move(frameCorner);
}

void ToolWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    savePosition();
    emit hidden();
}

void ToolWindow::savePosition()
{
    writeWindowPosition(profile_, section_, {pos().x(), pos().y()});
}

}  // namespace nocturva
