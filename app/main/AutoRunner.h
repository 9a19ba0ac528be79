// AutoRunner: continuous running of the simulated time. Each tick moves
// the time by the AUTO step (or to the computer's clock), lets the view
// follow the tracked body, redraws, and only then arms its single-shot
// timer again with the Wait period, so ticks never pile up.
#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace nocturva {

class CommandSet;
class SkyContext;

class AutoRunner : public QObject {
    Q_OBJECT
public:
    AutoRunner(SkyContext &sky, QObject *parent);

    // Run forward, run in reverse (each checked while it runs) and the
    // auto-run dialog.
    void addCommands(CommandSet &commands);

    // The status line while running.
    static QString runningText();

    // 0 stopped, 1 forward, 2 reverse.
    int state() const { return state_; }
    // Starts (or turns) the run; the first tick comes after periodMs.
    void start(int direction, int periodMs);
    // The run command of a direction: stops a run that goes that way,
    // else starts one that way after the start period.
    void toggle(int direction);
    void tick();

    // The body the view follows: the auto-run dialog's tracking index, 0
    // for none.
    int trackingTarget() const { return trackingTarget_; }
    // The period of the first tick: the Wait last confirmed in the
    // auto-run dialog during this run of the program (0 until then).
    int startPeriod() const { return startPeriod_; }

signals:
    void stateChanged();

private:
    void openDialog();

    SkyContext &sky_;
    QTimer *timer_;
    int state_ = 0;
    int trackingTarget_ = 0;
    int startPeriod_ = 0;
};

}  // namespace nocturva
