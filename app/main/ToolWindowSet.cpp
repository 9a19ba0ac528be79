/*
 * Keeps the view's tool windows (information, time controller, view controller, sidereal clock) by
 * command id: each is created on its first show and registered as a toggle command checked while
 * it is shown. restore shows the windows flagged in DIALOG at once when the view has no frame or
 * the frame is visible; otherwise their ids wait in pending_ until the frame's Show event and its
 * decoration. A pending id counts as shown, so toggle and store treat it like a visible window.
 * Hiding a window emits changed, and infoHidden for the information window.
 */
#include "main/ToolWindowSet.h"

#include "catalogue/Settings.h"
#include "common/Commands.h"
#include "main/CommandSet.h"
#include "main/TInfoDlg.h"
#include "main/TStarWin.h"
#include "tools/TDispcont.h"
#include "tools/TSTDlg.h"
#include "tools/TTimeContDlg.h"

#include <QEvent>
#include <QTimer>

#include <array>

namespace nocturva {
namespace {

// Each window's command and its corner of the sky on first use.
struct Place {
    int id;
    Qt::Corner corner;
};
constexpr std::array kWindows{
    Place{cmd::InfoWindow, Qt::BottomLeftCorner},
    Place{cmd::TimeController, Qt::TopRightCorner},
    Place{cmd::ViewController, Qt::BottomRightCorner},
    Place{cmd::SiderealClock, Qt::TopLeftCorner},
};

}  // namespace

ToolWindowSet::ToolWindowSet(TStarWin &view) : QObject(&view), view_(view) {}

ToolWindowSet::~ToolWindowSet()
{
    // The windows are parented to the frame, not to this set, so the set deletes them itself.
    for (auto &[id, window] : windows_)
        delete window.data();
}

void ToolWindowSet::addCommands(CommandSet &commands)
{
    for (const Place &place : kWindows) {
        const int id = place.id;
        // The check state comes from shown(id), so a window still waiting for the frame already
        // shows as checked.
        commands.add(id, [this, id] { toggle(id); }, {}, [this, id] { return shown(id); });
    }
}

void ToolWindowSet::restore(const DialogSettings &dialog)
{
    std::set<int> flagged;
    // Only a flag of exactly 1 counts; the std::set keeps each id once and shows them in ascending
    // id order.
    for (const auto &[flag, id] : {std::pair{dialog.infoVisible, int(cmd::InfoWindow)},
                                   std::pair{dialog.timeContVisible, int(cmd::TimeController)},
                                   std::pair{dialog.dispcontVisible, int(cmd::ViewController)},
                                   std::pair{dialog.stClockVisible, int(cmd::SiderealClock)}})
        if (flag == 1)
            flagged.insert(id);
    QWidget *frame = view_.window();
    // frame == &view_ means the view is its own top-level window, with no frame to wait for.
    if (frame == &view_ || frame->isVisible()) {
        for (int id : flagged)
            show(id);
        return;
    }
    // A tool window mapped before its frame would be stacked under it.
    pending_ = flagged;
    frame->installEventFilter(this);
}

bool ToolWindowSet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == view_.window()) {
        watched->removeEventFilter(this);
        waitForFrame(0);
    }
    return QObject::eventFilter(watched, event);
}

void ToolWindowSet::waitForFrame(int waitedMs)
{
    // The tool windows are placed by the frame's decoration, which the
    // window manager gives the frame a moment after it was shown.
    constexpr int kStepMs = 20;
    constexpr int kPatienceMs = 1000;
    const QWidget *frame = view_.window();
    // The frame's outer corner differs from its client corner once the decoration exists; without
    // it, the check repeats every 20 ms and gives up after 50 steps (1000 ms), showing the windows
    // anyway.
    if (frame->frameGeometry().topLeft() != frame->geometry().topLeft() || waitedMs >= kPatienceMs) {
        showPending();
        return;
    }
    QTimer::singleShot(kStepMs, this, [this, waitedMs] { waitForFrame(waitedMs + kStepMs); });
}

void ToolWindowSet::showPending()
{
    // pending_ is emptied before any show, so shown() no longer counts these ids as pending while
    // they are being shown.
    const std::set<int> ids = std::move(pending_);
    pending_.clear();
    for (int id : ids)
        show(id);
    emit changed();
}

void ToolWindowSet::store(DialogSettings &dialog) const
{
    dialog.infoVisible = shown(cmd::InfoWindow) ? 1 : 0;
    // The pick marker is stored as on exactly when the information window is shown.
    dialog.marker = dialog.infoVisible;
    dialog.timeContVisible = shown(cmd::TimeController) ? 1 : 0;
    dialog.dispcontVisible = shown(cmd::ViewController) ? 1 : 0;
    dialog.stClockVisible = shown(cmd::SiderealClock) ? 1 : 0;
}

bool ToolWindowSet::shown(int id) const
{
    const ToolWindow *w = window(id);
    return (w && w->isVisible()) || pending_.count(id) > 0;
}

void ToolWindowSet::toggle(int id)
{
    // A window still waiting for the frame is only dropped from the pending set, so it never
    // appears.
    if (pending_.erase(id) > 0) {
        emit changed();
        return;
    }
    ToolWindow *w = window(id);
    if (w && w->isVisible())
        w->hide();  // its hidden() signal tells the others
    else
        show(id);
}

TInfoDlg *ToolWindowSet::info() const
{
    return static_cast<TInfoDlg *>(window(cmd::InfoWindow));
}

ToolWindow *ToolWindowSet::window(int id) const
{
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.data();
}

ToolWindow *ToolWindowSet::make(int id)
{
    Profile &profile = view_.profile();
    QWidget *frame = view_.window();
    ToolWindow *w = nullptr;
    switch (id) {
    case cmd::InfoWindow: w = new TInfoDlg(profile, frame); break;
    case cmd::TimeController: w = new TTimeContDlg(profile, &view_, frame); break;
    case cmd::ViewController: w = new TDispcont(profile, view_, frame); break;
    case cmd::SiderealClock: w = new TSTDlg(profile, view_.model().settings.location, frame); break;
    default: return nullptr;
    }
    // Sets the window's corner of the view for its first placement.
    for (const Place &place : kWindows)
        if (place.id == id)
            w->setFirstPlace(&view_, place.corner);
    connect(w, &ToolWindow::hidden, this, [this, id] {
        if (id == cmd::InfoWindow)
            emit infoHidden();
        emit changed();
    });
    windows_[id] = w;
    return w;
}

void ToolWindowSet::show(int id)
{
    ToolWindow *w = window(id);
    if (!w)
        w = make(id);
    if (!w)
        return;
    w->show();
    // The view listens for infoShown to turn the pick marker on.
    if (id == cmd::InfoWindow)
        emit infoShown();
}

}  // namespace nocturva
