/*
 * Assembles the main window around the sky view: each catalogue command becomes one QAction shared
 * by menus, tool bar and shortcuts, and it runs the command through the sky view's CommandSet, to
 * which the frame first adds its own commands. updateCommandStates pushes that set's enabled and
 * checked states back onto the actions, and the sky view's signals fill the status bar panes.
 * Placement and tool bar list are read from the profile at construction and written back at
 * destruction only after setUp succeeded. The destructor deletes the sky view itself while
 * profile_ is still alive, since Qt would delete that child only after the members are gone.
 */
#include "main/TMainFrame.h"

#include "catalogue/Settings.h"
#include "common/Commands.h"
#include "main/CommandSet.h"
#include "main/FullScreenMode.h"
#include "main/HelpWindow.h"
#include "main/Icons.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/TInfoDlg.h"  // TStarWin.h holds a QPointer to it
#include "main/TStarWin.h"
#include "tools/TToolBarSetDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <span>

namespace nocturva {

namespace {

const char *const kApplicationName = "Nocturva";

const char *const kHelpFile = "VORU.HLP";
constexpr int kHelpUsageContext = 1;
// The smallest placement worth keeping.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;

// A text pane of the status bar, ten characters wide at least.
QLabel *textPane(QWidget *parent, const char *name, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Ten advances of the digit 0 in the pane's font, plus 6 pixels.
    label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('0')) * 10 + 6);
    return label;
}

QLabel *picturePane(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A fixed size: the status picture plus 6 pixels across and 4 down.
    label->setFixedSize(kStatusPictureSize + 6, kStatusPictureSize + 4);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TMainFrame::TMainFrame(QWidget *parent)
    : QMainWindow(parent), profile_(std::make_unique<Profile>("VORU.INI")), starWin_(new TStarWin(this, profile_.get()))
{
    // Fonts asking for the ＭＳ ゴシック family, as the status bar's does, are resolved through
    // IPAGothic where that family is missing.
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    setWindowTitle(QString::fromUtf8(kApplicationName));
    setWindowIcon(programIcon());
    setCentralWidget(starWin_);

    // Order matters: the frame's commands join the set, and the actions exist before createMenus
    // and rebuildToolBar look them up by id.
    addFrameCommands();
    createActions();
    createMenus();
    createStatusBar();

    toolBar_ = new QToolBar(QStringLiteral("ツールバー"), this);
    toolBar_->setObjectName(QStringLiteral("id%1").arg(cmd::ToolBarWindow));
    toolBar_->setIconSize(QSize(20, 20));
    toolBar_->setMovable(false);
    toolBar_->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    toolBarList_ = readToolBar(*profile_);
    rebuildToolBar();

    placeWindow();

    connect(starWin_, &TStarWin::commandStatesChanged, this, &TMainFrame::updateCommandStates);
    connect(starWin_, &TStarWin::frameComposed, this, &TMainFrame::showFrameStatus);
    connect(starWin_, &TStarWin::siteChanged, sitePane_, &QLabel::setText);
    connect(starWin_, &TStarWin::statusMessage, this, [this](const QString &text) { statusBar()->showMessage(text); });
    connect(starWin_, &TStarWin::helpRequested, this, &TMainFrame::showHelp);
}

TMainFrame::~TMainFrame()
{
    if (setUpDone_) {  // a failed start writes nothing
        // The place before full screen; a window never shown or collapsed
        // leaves the saved placement as it was.
        const QRect normal = fullScreen_->normalPlacement();
        // A window collapsed to 200×100 fails the 320×240 test, and the previous WINDOW entry
        // stays.
        if (normal.width() >= kMinimumWidth && normal.height() >= kMinimumHeight) {
            WindowSettings placement;
            placement.left = normal.x();
            placement.top = normal.y();
            placement.width = normal.width();
            placement.height = normal.height();
            writeWindowPlacement(*profile_, placement);
        }
        BoxMessageSink messages(this);
        writeToolBar(*profile_, toolBarList_, messages);
    }
    // The sky view writes its own sections through our profile.
    delete starWin_;
}

bool TMainFrame::setUp(int *exitCode)
{
    installSettingsWriteReport();
    // On failure setUpDone_ stays false: only the frame's own commands can be enabled, closeEvent
    // saves no dialog state and the destructor writes nothing.
    if (!starWin_->setUp(exitCode))
        return false;
    setUpDone_ = true;
    updateCommandStates();
    return true;
}

void TMainFrame::addFrameCommands()
{
    CommandSet &commands = starWin_->commands();
    // The callback runs on each change of the full-screen state, also when Esc leaves it without a
    // command.
    fullScreen_ = new FullScreenMode(this, [this] {
        starWin_->viewChange();  // trails start afresh both ways
        updateCommandStates();   // Esc leaves without a command
    });
    // Each frame command gets an empty std::function as its enabler and is recorded in
    // ownCommands_, so it counts as ready before setUp.
    const auto always = std::function<bool()>();
    const auto add = [&](int id, std::function<void()> run, std::function<bool()> checked = {}) {
        commands.add(id, std::move(run), always, std::move(checked));
        ownCommands_.insert(id);
    };
    // This command is not recorded in ownCommands_, so it stays disabled until setUp succeeds.
    addToolBarSetCommand(commands, *this);
    // The checks read isHidden, the bar's own state, because isVisible is also false while the
    // frame itself is not shown.
    add(cmd::ToolBarWindow, [this] { toolBar_->setVisible(!toolBar_->isVisible()); },
        [this] { return !toolBar_->isHidden(); });
    add(cmd::StatusBarWindow, [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
        [this] { return !statusBar()->isHidden(); });
    add(cmd::FullScreen, [this] { fullScreen_->toggle(); }, [this] { return fullScreen_->active(); });
    add(cmd::Exit, [this] { close(); });
    add(cmd::HelpContents, [this] { showHelp(QString::fromLatin1(kHelpFile), 0); });
    add(cmd::HelpUsage, [this] { showHelp(QString::fromLatin1(kHelpFile), kHelpUsageContext); });
    // The help window is created on first use, here or in showHelp, and kept as a child of the
    // frame afterwards.
    add(cmd::HelpSearch, [this] {
        if (!help_)
            help_ = new HelpWindow(this);
        help_->showSearch(QString::fromLatin1(kHelpFile));
    });
}

void TMainFrame::createActions()
{
    for (const CommandEntry &entry : commandCatalogue()) {
        const int id = entry.id;
        auto *action = new QAction(QString::fromUtf8(entry.menuText), this);
        action->setObjectName(QStringLiteral("cmd%1").arg(id));
        action->setData(id);
        // The tooltip uses the tool bar text when the entry has one, else the hint, which the
        // status tip always uses.
        const QString hint = QString::fromUtf8(entry.toolBarText ? entry.toolBarText : entry.hint);
        action->setToolTip(hint);
        action->setStatusTip(QString::fromUtf8(entry.hint));
        action->setCheckable(entry.checkMark);
        action->setIcon(commandIcon(id));
        action->setIconVisibleInMenu(false);
        // shortcuts must not be null; an empty string leaves the action without shortcuts,
        // otherwise it is parsed in portable form such as Ctrl+P.
        if (*entry.shortcuts)
            action->setShortcuts(
                QKeySequence::listFromString(QString::fromUtf8(entry.shortcuts), QKeySequence::PortableText));
        // id is captured by value, so each action runs its own command.
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        addAction(action);  // shortcuts work in full screen without a menu bar too
        actions_[id] = action;
    }
}

void TMainFrame::createMenus()
{
    // A std::function so the lambda can call itself for nested submenus. Each menu, submenus
    // included, refreshes the states just before it opens; actions_.at throws std::out_of_range
    // for an id without a catalogue entry.
    std::function<void(QMenu *, std::span<const MenuItem>)> fill = [&](QMenu *menu, std::span<const MenuItem> items) {
        connect(menu, &QMenu::aboutToShow, this, &TMainFrame::updateCommandStates);
        for (const MenuItem &item : items) {
            switch (item.kind) {
            case MenuItem::Separator: menu->addSeparator(); break;
            case MenuItem::Submenu: fill(menu->addMenu(QString::fromUtf8(item.title)), item.items); break;
            case MenuItem::Command: menu->addAction(actions_.at(item.id)); break;
            }
        }
    };
    for (const MenuItem &top : mainMenu())
        fill(menuBar()->addMenu(QString::fromUtf8(top.title)), top.items);
}

void TMainFrame::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("id%1").arg(cmd::StatusBarWindow));
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(13);
    bar->setFont(font);
    moonPane_ = picturePane(bar, "moonPane");
    datePane_ = textPane(bar, "datePane", Qt::AlignLeft);
    sitePane_ = textPane(bar, "sitePane", Qt::AlignLeft);
    fieldPane_ = textPane(bar, "fieldOfViewPane", Qt::AlignLeft);
    sunPane_ = picturePane(bar, "sunPane");
    altitudePane_ = textPane(bar, "sunAltitudePane", Qt::AlignRight);
    // Permanent widgets sit right of the message area, in this order from the left: moon, date,
    // site, field of view, sun, sun altitude.
    for (QLabel *pane : {moonPane_, datePane_, sitePane_, fieldPane_, sunPane_, altitudePane_})
        bar->addPermanentWidget(pane);
}

void TMainFrame::placeWindow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024×768 desktop is assumed; the default is shifted by the
    // screen's origin so it lands on that screen.
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    WindowSettings defaults = defaultWindowPlacement(desktop.width(), desktop.height());
    defaults.left += desktop.x();
    defaults.top += desktop.y();
    WindowSettings placement = readWindowPlacement(*profile_, defaults);

    // A placement that no screen shows, or too small to use, is a damaged
    // or stale file: fall back to the default rather than hide the window.
    const QRect wanted(placement.left, placement.top, placement.width, placement.height);
    bool visible = false;
    for (const QScreen *s : QGuiApplication::screens())
        visible = visible || s->geometry().intersected(wanted).width() >= 50;
    if (placement.width < kMinimumWidth || placement.height < kMinimumHeight || !visible)
        placement = defaults;
    // Placed before the window exists, the frame's corner lands exactly
    // there, as pos() reads it back at exit.
    move(placement.left, placement.top);
    resize(placement.width, placement.height);
}

QAction *TMainFrame::commandAction(int id) const
{
    const auto it = actions_.find(id);
    // An unknown id gives nullptr, which rebuildToolBar skips.
    return it == actions_.end() ? nullptr : it->second;
}

void TMainFrame::setToolBarList(const std::vector<int> &list)
{
    toolBarList_ = list;
    rebuildToolBar();
}

void TMainFrame::rebuildToolBar()
{
    // clear only removes the actions from the bar; the frame still owns them, so each rebuild
    // reuses the same QActions.
    toolBar_->clear();
    for (int id : toolBarList_) {
        if (id == kToolBarSeparator) {
            toolBar_->addSeparator();
            continue;
        }
        QAction *action = commandAction(id);
        if (!action || !isToolBarCommand(id))
            continue;  // not a button of the catalogue: a damaged list
        toolBar_->addAction(action);
        if (commandKind(id) == CommandKind::Repeat)
            if (auto *button = qobject_cast<QToolButton *>(toolBar_->widgetForAction(action)))
                button->setAutoRepeat(true);  // repeats the command while held
    }
    toolBar_->update();
}

void TMainFrame::runCommand(int id)
{
    starWin_->command(id);
}

void TMainFrame::updateCommandStates()
{
    const CommandSet &commands = starWin_->commands();
    for (const auto &[id, action] : actions_) {
        // Before setUp only ids in ownCommands_ are ready; the others are disabled and unchecked
        // whatever the set reports.
        const bool ready = setUpDone_ || ownCommands_.count(id);
        action->setEnabled(ready && commands.enabled(id));
        if (action->isCheckable())
            action->setChecked(ready && commands.checked(id));
    }
}

void TMainFrame::showFrameStatus(const FrameStatus &status)
{
    datePane_->setText(status.dateText);
    fieldPane_->setText(status.fieldOfViewText);
    altitudePane_->setText(status.sunAltitudeText);
    // The pictures change only when their index or the screen's pixel ratio does.
    const auto stale = [](const QLabel *pane, int image) {
        // The property is empty at first and reads as 0, but the null pixmap still forces the
        // first load; a move to a screen with another pixel ratio reloads the picture at that
        // ratio.
        return pane->property("image").toInt() != image || pane->pixmap().isNull() ||
               pane->pixmap().devicePixelRatio() != pane->devicePixelRatioF();
    };
    if (stale(moonPane_, status.moonImage)) {
        moonPane_->setPixmap(moonPicture(status.moonImage, moonPane_->devicePixelRatioF()));
        moonPane_->setProperty("image", status.moonImage);
    }
    if (stale(sunPane_, status.sunImage)) {
        sunPane_->setPixmap(sunPicture(status.sunImage, sunPane_->devicePixelRatioF()));
        sunPane_->setProperty("image", status.sunImage);
    }
}

void TMainFrame::showHelp(const QString &file, int context)
{
    if (!help_)
        help_ = new HelpWindow(this);
    help_->showHelp(file, context);
}

void TMainFrame::closeEvent(QCloseEvent *event)
{
    // Dialog state is saved only after a successful setUp; the close is always accepted.
    if (setUpDone_)
        starWin_->saveDialogState();
    event->accept();
}

bool TMainFrame::event(QEvent *event)
{
    // Only UM_TOOLBARCHANGED is taken here; other sky messages and events go on to QMainWindow.
    if (event->type() == SkyMessageEvent::eventType()
        && static_cast<SkyMessageEvent *>(event)->message() == UM_TOOLBARCHANGED) {
        rebuildToolBar();
        return true;
    }
    return QMainWindow::event(event);
}

}  // namespace nocturva
