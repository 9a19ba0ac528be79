// TDisplayDlg: the view direction and field dialog ("観測方向・視野の設定"),
// modal. Azimuth and altitude of the view centre in degrees and minutes,
// each edit with its spin, and the field-of-view level on a scroll bar from
// narrow (0) to wide (9) with the level shown beside it. Section DISPLAY
// keeps its place.
#pragma once

#include "tools/ApplyDialog.h"

#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace nocturva {

struct DisplaySettings;
class SpinButtons;

class TDisplayDlg : public ApplyDialog {
    Q_OBJECT
public:
    // The DISPLAY record must outlive the dialog; its Scale holds the level
    // the view shows when the dialog opens. skyView receives UM_SKYUPDATE.
    TDisplayDlg(Profile &profile, DisplaySettings &display, QObject *skyView, QWidget *parent = nullptr);

protected:
    void transfer() override;

private:
    DisplaySettings &display_;
    // Azimuth degrees and minutes, altitude degrees and minutes.
    std::array<QLineEdit *, 4> edits_{};
    std::array<SpinButtons *, 4> spins_{};
    QScrollBar *field_;
    QLabel *level_;
};

}  // namespace nocturva
