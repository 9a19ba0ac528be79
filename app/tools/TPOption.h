// TPOption: the print size options ("印刷サイズ変更"), modal. Two groups,
// each with an 自動設定 check box, a track bar from 小 to 大 and an edit:
// 全体的大きさに関わる係数 (check 115, track bar 107, 100..6000, edit 102:
// Option1, Option1Value) and 大小比率に関わる係数 (check 116, track bar 101,
// 100..2000, edit 105: Option2, Option2Value). A checked box disables its
// track bar and edit. Moving a track bar writes its position into the edit;
// a number typed into the edit within the track bar's range moves it. OK
// stores the four values into the PRINT settings; cancel changes nothing.
// The dialog keeps its place in the PRINT section.
#pragma once

#include "catalogue/Settings.h"
#include "tools/ToolWindow.h"

class QCheckBox;
class QLineEdit;
class QSlider;

namespace nocturva {

class TPOption : public ToolWindow {
    Q_OBJECT
public:
    // The settings record (the sky view's PRINT settings) and the profile
    // must outlive the dialog.
    TPOption(PrintSettings &settings, Profile &profile, QWidget *parent = nullptr);

    void accept() override;

signals:
    // The help button: VORU.HLP at a context number.
    void helpRequested(const QString &file, int context);

private:
    struct Group {
        QCheckBox *automatic;
        QSlider *trackBar;
        QLineEdit *edit;
    };
    Group makeGroup(const char *title, int groupId, int checkId, int trackBarId, int editId, int minimum,
                    int maximum, int automatic, const std::string &value);
    static void applyEnableRule(const Group &group);

    PrintSettings &settings_;
    Group size_{};
    Group ratio_{};
};

// The help topic of printing and its options in VORU.HLP.
inline constexpr int kPrintHelpContext = 85;

}  // namespace nocturva
