// FullScreenMode: the sky over the whole screen. Entering hides the menu,
// tool and status bars of a frame window and remembers its placement; Esc
// (or the command again) brings back the bars that were shown and the
// placement. The frame owns one for itself; a sky view without a frame
// (tests, benchmarks) uses one on its own window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class QShortcut;
class QWidget;

namespace nocturva {

class FullScreenMode : public QObject {
    Q_OBJECT
public:
    // changed runs after each switch, both ways.
    FullScreenMode(QWidget *window, std::function<void()> changed);

    bool active() const { return active_; }
    void toggle();
    // Where the window stands when not in full screen (frame position,
    // client size): now, or before full screen.
    QRect normalPlacement() const;

private:
    void enter();
    void leave();

    QWidget *window_;
    std::function<void()> changed_;
    QShortcut *escape_;
    bool active_ = false;
    QRect normal_;                              // pos() and size() before full screen
    QRect normalClient_;                        // the client area before full screen
    Qt::WindowStates normalState_;
    std::vector<QPointer<QWidget>> hiddenBars_;  // the bars full screen hid
};

}  // namespace nocturva
