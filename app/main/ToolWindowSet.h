// ToolWindowSet: the sky view's four tool windows (the information window
// and the time, view and sidereal clock controllers) and the commands that
// show and hide them. Each window is made when first shown, then hidden and
// shown again. They belong to the view's top-level window (the frame), so
// the window manager keeps them above it; without a saved place they open
// in the corners of the sky. Windows flagged in DIALOG at start-up appear
// once the frame is on screen.
#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <set>

namespace nocturva {

class CommandSet;
class TInfoDlg;
class ToolWindow;
class TStarWin;
struct DialogSettings;

class ToolWindowSet : public QObject {
    Q_OBJECT
public:
    explicit ToolWindowSet(TStarWin &view);
    // Closes the windows, which write their places.
    ~ToolWindowSet() override;

    // The show/hide command of each window, checked while it is shown.
    void addCommands(CommandSet &commands);
    // Shows the windows the DIALOG flags ask for: at once, or when the
    // frame around the view is first shown.
    void restore(const DialogSettings &dialog);
    // The windows' visibility into the DIALOG flags (info also sets Marker).
    void store(DialogSettings &dialog) const;

    // By command: shown (or about to be, at start-up).
    bool shown(int id) const;
    void toggle(int id);
    // The information window; null until it was first shown.
    TInfoDlg *info() const;

signals:
    // A window was shown or hidden.
    void changed();
    void infoShown();
    void infoHidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ToolWindow *window(int id) const;
    ToolWindow *make(int id);
    void show(int id);
    void waitForFrame(int waitedMs);
    void showPending();

    TStarWin &view_;
    std::map<int, QPointer<ToolWindow>> windows_;
    std::set<int> pending_;  // shown when the frame appears
};

}  // namespace nocturva
