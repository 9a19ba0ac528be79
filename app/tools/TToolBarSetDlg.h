// TToolBarSetDlg ("ツールバーの変更"): the user composes the tool bar from
// the catalogue's buttons and separators. Every change rewrites the frame's
// tool bar list at once and posts UM_TOOLBARCHANGED, so the bar follows
// while the dialog is open; "終了" only closes it. The place is remembered in
// the ToolBar section.
#pragma once

#include "common/ToolBarEditor.h"
#include "tools/ToolWindow.h"

#include <vector>

class QListWidget;
class QPushButton;

namespace nocturva {

class CommandSet;
class TMainFrame;

class TToolBarSetDlg : public ToolWindow {
    Q_OBJECT
public:
    // toolBar: the frame's list, rewritten after every change; frame: the
    // receiver of UM_TOOLBARCHANGED.
    TToolBarSetDlg(Profile &profile, std::vector<int> &toolBar, QObject *frame, QWidget *parent = nullptr);

    static constexpr int kRowHeight = 26;
    static constexpr int kHelpContext = 42;

signals:
    void helpRequested(const QString &file, int context);

private:
    void add();
    void remove();
    void moveUp();
    void moveDown();
    void insertSeparator();
    // After a change: the lists, the button states, the frame's list and
    // the message to the frame.
    void changed();
    void fillLists();
    void updateButtons();

    ToolBarEditor editor_;
    std::vector<int> &toolBar_;
    QObject *frame_;
    QListWidget *available_;
    QListWidget *onBar_;
    QPushButton *addButton_;
    QPushButton *removeButton_;
    QPushButton *upButton_;
    QPushButton *downButton_;
    QPushButton *separatorButton_;
    bool filling_ = false;
};

// The frame's command 9: the modal dialog over the frame's tool bar list.
void addToolBarSetCommand(CommandSet &commands, TMainFrame &frame);

}  // namespace nocturva
