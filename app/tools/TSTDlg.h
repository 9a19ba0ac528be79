// TSTDlg: the sidereal clock ("恒星時時計"). Shows the computer's clock as
// civil time at the current site (107: UTC plus the site's zone, whatever
// zone the computer runs in), its Julian day (104), Greenwich (105) and
// local (106) sidereal time at the site, checked every 10 ms and rewritten when
// the second changes. Field 108 ("逆算時：") is not written. Section ST.
#pragma once

#include "sky/TimeArguments.h"
#include "tools/ToolWindow.h"

#include <QString>

class QLineEdit;
class QTimer;

namespace nocturva {

struct LocationSettings;

// A reading of the computer's clock, as civil time at the site.
using ClockReading = CivilInstant;

struct SiderealClockTexts {
    QString time;        // " %4d/%2d/%2d %2d:%02d:%02d"
    QString julianDay;   // " %.5lf"
    QString greenwich;   // " %2d:%02d:%02d"
    QString local;       // " %2d:%02d:%02d"
};

// The clock's texts for one reading at a site. The zone is the whole hours
// of the site's time zone text (fractions are dropped).
SiderealClockTexts siderealClockTexts(const ClockReading &now, const LocationSettings &site);

class TSTDlg : public ToolWindow {
    Q_OBJECT
public:
    // The site must outlive the window; it is read at every new second.
    TSTDlg(Profile &profile, const LocationSettings &site, QWidget *parent = nullptr);

    bool clockRunning() const;

    // One tick with a given reading: nothing when its second is the one on
    // show, else the fields are rewritten.
    void tick(const ClockReading &now);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void tickNow();

    const LocationSettings &site_;
    QTimer *timer_;
    int shownSecond_ = -1;
    QLineEdit *time_;
    QLineEdit *julianDay_;
    QLineEdit *greenwich_;
    QLineEdit *local_;
};

}  // namespace nocturva
