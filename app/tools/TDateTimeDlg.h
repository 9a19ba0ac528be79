// TDateTimeDlg: the simulated time dialog ("シミュレート時刻の設定"), modal.
// Edits year 104, month 105, day 106, hour 102 and minute 107, each with its
// spin (109, 110, 111, 112, 113); "現在時刻をセット..." 108 fills them from
// the computer's clock at the site; "更新" 150 applies them at once; OK applies and
// closes; cancel closes and also takes back what "更新" applied. The sky
// view is asked to redraw (UM_SKYUPDATE) whenever the simulated time changed.
// Section DATETIME.
#pragma once

#include "catalogue/Settings.h"
#include "tools/ToolWindow.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace nocturva {

class CommandSet;
class SkyContext;
class SpinButtons;

class TDateTimeDlg : public ToolWindow {
    Q_OBJECT
public:
    // The time record (the sky view's simulated time) and the site must
    // outlive the dialog; "現在時刻をセット..." reads the clock at the site.
    // skyView receives the posted UM_SKYUPDATE.
    TDateTimeDlg(Profile &profile, SimulatedTime &time, const LocationSettings &site, QObject *skyView,
                 QWidget *parent = nullptr);

    void accept() override;
    void reject() override;

signals:
    // The help button: VORU.HLP at a context number.
    void helpRequested(const QString &file, int context);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillEdits(const SimulatedTime &time);
    SimulatedTime editedTime() const;
    void setCurrentTime();
    void apply();
    // False, with the first wrong field marked and the user told, when the
    // edits hold a date or time that does not exist.
    bool editsValid();
    void postSkyUpdate();

    SimulatedTime &time_;
    const LocationSettings &site_;
    SimulatedTime backup_;
    QObject *skyView_;
    // Year, month, day, hour, minute.
    std::array<QLineEdit *, 5> edits_{};
    std::array<SpinButtons *, 5> spins_{};
    QPushButton *update_;
    bool filling_ = false;
};

// Registers the command that opens the dialog over the sky's simulated time.
void addDateTimeCommand(CommandSet &commands, SkyContext &sky);

}  // namespace nocturva
