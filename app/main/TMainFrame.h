// TMainFrame: the program's decorated frame around the sky view. It carries
// the menu and the tool bar, both built from the command catalogue (the tool
// bar from the saved list of command ids), the status bar with the
// picture's fields, the saved placement, full screen and the help window.
// Its own commands (bars, full screen, help, exit) join the sky view's
// CommandSet, so that every command runs the same way from anywhere.
#pragma once

#include "catalogue/Profile.h"

#include <QAction>
#include <QMainWindow>

#include <map>
#include <memory>
#include <set>
#include <vector>

class QLabel;
class QToolBar;

namespace nocturva {

class FullScreenMode;
class HelpWindow;
class TStarWin;
struct FrameStatus;

class TMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Builds the frame in the working directory: menu, status bar, the tool
    // bar from the ToolBar section and the placement from WINDOW.
    explicit TMainFrame(QWidget *parent = nullptr);
    // Writes WINDOW and ToolBar, unless the start-up failed.
    ~TMainFrame() override;

    // The sky view's start-up. On a fatal failure (its message already
    // shown) returns false with the process exit code; nothing is written
    // at exit then.
    bool setUp(int *exitCode);

    TStarWin *starWin() const { return starWin_; }
    QAction *commandAction(int id) const;
    QToolBar *toolBar() const { return toolBar_; }

    // The tool bar's command ids (kToolBarSeparator = separator). Setting it rebuilds the
    // bar; UM_TOOLBARCHANGED rebuilds it from the list as it stands.
    const std::vector<int> &toolBarList() const { return toolBarList_; }
    // The tool bar dialog rewrites the list, then posts UM_TOOLBARCHANGED.
    std::vector<int> &toolBarList() { return toolBarList_; }
    void setToolBarList(const std::vector<int> &list);
    void rebuildToolBar();

    // Applies the sky view's enablers (and the frame's own) to every action.
    void updateCommandStates();

    HelpWindow *helpWindow() const { return help_; }

public slots:
    // Opens the help window at a topic of a help file.
    void showHelp(const QString &file, int context);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createStatusBar();
    void addFrameCommands();
    void placeWindow();
    void runCommand(int id);
    void showFrameStatus(const FrameStatus &status);

    std::unique_ptr<Profile> profile_;
    TStarWin *starWin_;
    QToolBar *toolBar_ = nullptr;
    std::vector<int> toolBarList_;
    std::map<int, QAction *> actions_;
    HelpWindow *help_ = nullptr;
    FullScreenMode *fullScreen_ = nullptr;
    std::set<int> ownCommands_;  // enabled before the sky view's set-up too
    QLabel *moonPane_ = nullptr;
    QLabel *datePane_ = nullptr;
    QLabel *sitePane_ = nullptr;
    QLabel *fieldPane_ = nullptr;
    QLabel *sunPane_ = nullptr;
    QLabel *altitudePane_ = nullptr;
    bool setUpDone_ = false;
};

}  // namespace nocturva
