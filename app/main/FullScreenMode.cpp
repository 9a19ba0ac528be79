/*
 * Switches a window between its normal placement and full screen, and remembers what to restore.
 * enter records the frame position and size, the client geometry and the window state. It also
 * hides the visible menu, tool and status bars of a main window and enables an Escape shortcut;
 * leave undoes all of these. toggle calls one or the other and then the changed callback.
 */
#include "main/FullScreenMode.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

namespace nocturva {

FullScreenMode::FullScreenMode(QWidget *window, std::function<void()> changed)
    : QObject(window), window_(window), changed_(std::move(changed)),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), window))
{
    // Escape does nothing until full screen is entered.
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, [this] {
        if (active_)
            toggle();
    });
}

void FullScreenMode::toggle()
{
    if (active_)
        leave();
    else
        enter();
    if (changed_)
        changed_();
}

QRect FullScreenMode::normalPlacement() const
{
    // While full screen is on, this is the placement recorded on entering, since the window's own
    // geometry is then the screen's.
    return active_ ? normal_ : QRect(window_->pos(), window_->size());
}

void FullScreenMode::enter()
{
    normal_ = QRect(window_->pos(), window_->size());
    normalClient_ = window_->geometry();
    // The full-screen flag is masked out, so leaving returns to the earlier state, such as
    // maximized, and not to full screen again.
    normalState_ = window_->windowState() & ~Qt::WindowFullScreen;
    hiddenBars_.clear();
    if (auto *frame = qobject_cast<QMainWindow *>(window_)) {
        std::vector<QWidget *> bars;
        if (frame->menuWidget())
            bars.push_back(frame->menuWidget());
        for (QToolBar *bar : frame->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
            bars.push_back(bar);
        if (QStatusBar *status = frame->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly))
            bars.push_back(status);
        for (QWidget *bar : bars) {
            // Bars the user had already hidden stay out of hiddenBars_, so leaving does not show
            // them.
            if (bar->isHidden())
                continue;
            bar->hide();
            // The stored pointers become null if a bar is deleted while full screen is on, and
            // leave skips those.
            hiddenBars_.emplace_back(bar);
        }
    }
    active_ = true;
    escape_->setEnabled(true);
    window_->showFullScreen();
}

void FullScreenMode::leave()
{
    active_ = false;
    escape_->setEnabled(false);
    window_->setWindowState(normalState_);
    window_->show();
    // The client area goes back exactly: right after full screen the window
    // has no frame yet, and a frame position would be taken for the client's.
    if (!(normalState_ & Qt::WindowMaximized) && normalClient_.isValid())
        window_->setGeometry(normalClient_);
    for (const QPointer<QWidget> &bar : hiddenBars_)
        if (bar)
            bar->show();
    hiddenBars_.clear();
}

}  // namespace nocturva
