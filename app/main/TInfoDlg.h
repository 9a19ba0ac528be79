// TInfoDlg: the information tool window ("情報"). It only holds two lines
// of text about the object under the mouse, which the sky view writes while
// the window is shown, and remembers its place in the INFO section.
#pragma once

#include "tools/ToolWindow.h"

class QLineEdit;

namespace nocturva {

class TInfoDlg : public ToolWindow {
    Q_OBJECT
public:
    // The profile (VORU.INI) must outlive the window.
    TInfoDlg(Profile &profile, QWidget *parent = nullptr);

    // Lines 101 and 102.
    void setLines(const QString &first, const QString &second);
    QString firstLine() const;
    QString secondLine() const;

private:
    QLineEdit *first_;
    QLineEdit *second_;
};

}  // namespace nocturva
