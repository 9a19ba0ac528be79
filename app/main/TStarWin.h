// TStarWin: the sky view, client of the main frame. It owns the sky model
// (catalogue, settings, projection, sky state, palette) and the composed
// picture, paints it, and turns, zooms and picks with the mouse. What each
// command does lives in the CommandSet it owns, filled by the files that
// own the commands; the view is their SkyContext. Its paint only copies the
// composed picture (and the small pick marker over it).
#pragma once

#include "catalogue/Profile.h"
#include "main/CommandSet.h"
#include "main/SkyContext.h"
#include "render/ComposeFrame.h"
#include "sky/DragSolver.h"
#include "sky/Picking.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QEventLoop;
class QMenu;
class QTimer;

namespace nocturva {

class FullScreenMode;
class AutoRunner;
class MacroRunner;
class TInfoDlg;
class ToolWindowSet;

class TStarWin : public QWidget, public SkyContext {
    Q_OBJECT
public:
    // The profile on VORU.INI is the frame's when it passes one (it must
    // outlive the view), else the view's own.
    explicit TStarWin(QWidget *parent = nullptr, Profile *profile = nullptr);
    ~TStarWin() override;

    // The start-up of the sky view in the working directory: catalogue
    // (a fatal failure returns false with the process exit code in
    // *exitCode, after the message was shown), settings from VORU.INI with
    // the simulated time from the clock, the tool windows flagged in DIALOG,
    // palette and colours.
    bool setUp(int *exitCode);

    // Runs a command (menu, tool bar, context menu, macro) by its id, then
    // emits commandStatesChanged.
    void command(int id);
    // Enabler of a command: enabled state, and check state for toggles.
    // Identifiers without a handler are disabled.
    bool commandEnabled(int id) const { return commands_.enabled(id); }
    bool commandChecked(int id) const { return commands_.checked(id); }
    // The handlers of every command; the frame adds its own here.
    CommandSet &commands() { return commands_; }

    // Writes the DIALOG section with the tool windows' visibility at this
    // moment; the frame asks this when it is about to close. Returns false
    // when the file could not be written.
    bool saveDialogState();

    // SkyContext.
    SkyModel &model() override { return *model_; }
    Profile &profile() override { return *profile_; }
    QWidget *skyView() override { return this; }
    const QImage &picture() const override { return frame_.image(); }
    // Recomposes the picture and repaints (the redraw of every command).
    void redraw() override;
    // The same after a change of the view on the sky: the trails start afresh.
    void viewChange() override;
    void showStatus(const QString &text) override { emit statusMessage(text); }
    void requestHelp(const QString &file, int context) override { emit helpRequested(file, context); }
    void showSiteName() override;
    bool macroRunning() const override;
    void setMouseTool(SkyMouseTool *tool) override { mouseTool_ = tool; }

    const SkyModel &model() const { return *model_; }
    const FrameStatus &frameStatus() const { return status_; }

    // Writes the picture as a BMP file (replacing the file only when the
    // whole picture was written). Returns false when it could not.
    bool saveBitmap(const QString &path);

    // The context menu of a right click at a point of the view, built afresh.
    std::unique_ptr<QMenu> buildContextMenu(const QPoint &pos);

    // The information window; null until it was first shown.
    TInfoDlg *infoWindow() const;

    // For the controller windows: start the trails afresh.
    void discardTrails();

    // Continuous running (the run commands, UM_AUTORUN): 0 stopped,
    // 1 forward, 2 reverse.
    int runState() const;
    // One tick of continuous running: the time moves, the view follows the
    // tracked body, the picture is redrawn, and the timer is armed again.
    void autoRunTick();
    // The body the view follows while running: the auto-run dialog's
    // tracking index, 0 for none.
    int trackingTarget() const;
    // The period of the first tick: the Wait last confirmed in the
    // auto-run dialog during this run of the program (0 until then).
    int startPeriod() const;

    // Reads a macro file line by line and runs its commands; returns when
    // the file has been read to its end.
    void runMacro(const QString &path);
    bool macroPaused() const;

signals:
    // After every composition: the status bar's fields.
    void frameComposed(const nocturva::FrameStatus &status);
    // A text for the status bar's message area.
    void statusMessage(const QString &text);
    // The site changed (status bar site pane).
    void siteChanged(const QString &name);
    // Check or enabled states of commands may have changed.
    void commandStatesChanged();
    // A help file should be shown at a context number (0: its contents).
    void helpRequested(const QString &file, int context);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The left button's press: where the view and the pressed point were.
    struct PressState {
        bool captured = false;
        bool moved = false;
        DragStart start;
    };

    // The handlers of the commands whose state the view keeps itself.
    void addOwnCommands();

    void compose();
    // The composition alone, without asking for a repaint.
    void composeFrame();
    void horizontalAt(const QPoint &pos, double &azimuth, double &altitude) const;
    void dragTo(const QPoint &pos);
    void trackPointer(const QPoint &pos);
    void setMarker(std::optional<QPoint> at);
    // The rule of the horizon fill for a view centre at an altitude; false
    // when the user chose to leave everything as it was.
    bool applyHorizonRule(double altitude, const QString &question);
    // Sky editor items of the context menu (the editor adds its vertex and
    // line commands here while it is shown).
    void addSkyEditorItems(QMenu &menu, const QPoint &pos);

    std::unique_ptr<SkyModel> model_;
    std::unique_ptr<Profile> ownProfile_;
    Profile *profile_;
    ToolWindowSet *toolWindows_;
    AutoRunner *runner_;
    MacroRunner *macro_;
    CommandSet commands_;
    // Full screen of the view's own window, when it has no frame around it.
    QPointer<FullScreenMode> fullScreen_;
    SkyFrame frame_;
    qreal composedRatio_ = 1;  // the device pixel ratio the picture was composed for
    FrameStatus status_;
    bool loaded_ = false;

    PressState press_;
    SkyMouseTool *mouseTool_ = nullptr;  // the sky editor's drawing while it is shown
    PickResult pick_;
    std::optional<QPoint> marker_;  // centre of the pick marker on screen
    int lastConstellation_ = -1;   // found by the last right click
};

}  // namespace nocturva
