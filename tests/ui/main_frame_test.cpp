// The main frame as a user meets it: placement, the tool bar from its saved
// list, the menu tree, the enablers, the status bar, full screen, the help
// window, the writes at exit and a restart; and the pictures drawn for it.
#include "catalogue/Profile.h"
#include "catalogue/Settings.h"
#include "common/Commands.h"
#include "common/Cp932.h"
#include "common/FileReplace.h"
#include "main/HelpWindow.h"
#include "main/Icons.h"
#include "main/MacroRunner.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/TInfoDlg.h"
#include "main/TMainFrame.h"
#include "main/TStarWin.h"
#include "tools/TDispcont.h"
#include "tools/TSTDlg.h"
#include "tools/TTimeContDlg.h"
#include "ShippedWorkDir.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <optional>

namespace fs = std::filesystem;
using namespace nocturva;

namespace {

// The commands of the sky view's table and of the frame that belong in
// the main menu (the context menu's 88, 50001 and 50002 do not).
const std::vector<int> kMenuCommands = {
    1,   2,   5,   10,  11,  12,  13,  48,  14,  7,     8,     15,    132,   101,   102,   103,   104,   105,
    108, 109, 110, 19,  20,  21,  22,  23,  106, 107,   111,   112,   113,   114,   115,   116,   117,   118,
    119, 120, 121, 122, 125, 124, 126, 51,  147, 127,   136,   130,   128,   131,   146,   143,   50,    86,
    55537, 55530, 55531, 55538, 55541, 55539, 55540, 17, 18, 49, 85, 55533, 55534, 55536, 99, 2009, 55542,
    9,   55535, 32040, 24310, 123, 100};

// The tool bar button catalogue: id and description.
const std::map<int, QString> kButtonCatalogue = {
    {49, "表示画面を保存"},       {85, "表示画面の印刷"},         {101, "観測時刻の設定"},
    {86, "印刷プレビューモード"}, {8, "時間ｺﾝﾄﾛｰﾗｰ"},             {1, "視野の拡大"},
    {2, "視野の縮小"},            {102, "観測方向視野の設定"},     {15, "視野ｺﾝﾄﾛｰﾗｰ"},
    {105, "画面表示の設定"},      {103, "天体の検索"},             {104, "観測地の設定"},
    {108, "自動運転の設定"},      {109, "自動運転の開始（正転）"}, {110, "自動運転の開始（逆転）"},
    {2009, "バージョン情報"},     {9, "ツールバーの設定"},         {5, "視線方向－東"},
    {10, "視線方向－西"},         {12, "視線方向－北"},            {11, "視線方向－南"},
    {13, "視線方向－天頂"},       {48, "視線方向－45ﾟ"},           {14, "視線方向－地平線"},
    {143, "高度・方位線"},        {127, "星座－和名"},             {136, "恒星を結ぶ線"},
    {126, "恒星－バイエル名"},    {51, "恒星－固有名"},            {130, "太陽系惑星"},
    {128, "星雲・星団"},          {131, "地平線"},                 {146, "方位指標"},
    {50, "センターマーク"},       {147, "リアル表示"},             {21, "昼光/地上光"},
    {17, "色のカスタマイズ"},     {99, "ヘルプ目次"},              {123, "ヘルプの使い方"},
    {100, "キーワードで検索"},
};

// Fixture for frame tests. Each test gets a fresh shipped working directory and an empty record of
// message boxes, and every box is answered OK automatically, so a box never waits for a user. The
// frame lives in frame_, so TearDown decides when it is destroyed.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The working directory must exist before start() or writeIni() runs; dir_ keeps its path
        // for the file checks.
        workDir_.emplace("frame");
        dir_ = workDir_->path();
        // Boxes left over from an earlier test would break the tests that count or read recorded
        // boxes, so the record starts empty.
        MessageBoxes::recorded().clear();
        MessageBoxes::setAutomaticAnswer([](const ShownBox &) { return QMessageBox::Ok; });
    }
    void TearDown() override
    {
        // The frame goes first, while the automatic answer and the directory still exist, so
        // anything its destruction shows or writes still has them.
        frame_.reset();
        MessageBoxes::setAutomaticAnswer(nullptr);
        workDir_.reset();
    }

    // Builds a new frame, which replaces any frame still held, and runs its start-up. The
    // reference stays valid only until frame_ is reset or replaced; tests that expect start-up to
    // fail build the frame themselves.
    TMainFrame &start()
    {
        frame_ = std::make_unique<TMainFrame>();
        int code = 0;
        EXPECT_TRUE(frame_->setUp(&code));
        return *frame_;
    }
    // Closes and destroys the frame as the user's exit does.
    void exitFrame()
    {
        // The window is closed the way the user's close would do it, then destroyed; tests read
        // VORU.INI only after both steps.
        frame_->close();
        frame_.reset();
    }
    void writeIni(const std::string &utf8)
    {
        // The test text is UTF-8 but the settings file is CP932, so it is converted and written in
        // binary, with no newline translation. Each call replaces the whole file.
        std::ofstream(dir_ / "VORU.INI", std::ios::binary) << utf8ToCp932(utf8);
    }
    std::string iniValue(const char *section, const char *key) { return test::ShippedWorkDir::iniValue(section, key); }

    struct BarCount {
        int buttons = 0, separators = 0, repeating = 0, toggles = 0;
    };
    // Walks the tool bar's actions in order. Separators count on their own; every other action
    // must have a QToolButton, whose auto-repeat and checkable flags feed the repeating and toggle
    // counts.
    BarCount countBar()
    {
        BarCount count;
        QToolBar *bar = frame_->toolBar();
        for (QAction *action : bar->actions()) {
            if (action->isSeparator()) {
                ++count.separators;
                continue;
            }
            ++count.buttons;
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            EXPECT_NE(button, nullptr);
            if (button && button->autoRepeat())
                ++count.repeating;
            if (button && button->isCheckable())
                ++count.toggles;
        }
        return count;
    }

    // Optional, so that TearDown can destroy the directory at a chosen point after the frame.
    std::optional<test::ShippedWorkDir> workDir_;
    fs::path dir_;
    std::unique_ptr<TMainFrame> frame_;
};

// With no saved placement the frame takes 80 % of the primary screen and is centred on it; for
// example, 1920×1080 gives 1536×864 at (192, 108).
TEST_F(MainFrameTest, FirstStartIsCentredAtEightyPercentWithTheDefaultToolBar)
{
    TMainFrame &frame = start();
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    const int width = static_cast<int>(desktop.width() * 0.8), height = static_cast<int>(desktop.height() * 0.8);
    EXPECT_EQ(frame.size(), QSize(width, height));
    EXPECT_EQ(frame.pos(), QPoint(desktop.x() + (desktop.width() - width) / 2, desktop.y() + (desktop.height() - height) / 2));
    EXPECT_EQ(frame.windowTitle(), "Nocturva");
    EXPECT_FALSE(frame.windowIcon().isNull());
    EXPECT_EQ(frame.centralWidget(), frame.starWin());
    EXPECT_EQ(frame.toolBar()->objectName(), "id55535");

    // 25 actions are 20 buttons plus 5 separators.
    EXPECT_EQ(frame.toolBar()->actions().size(), 25);
    const BarCount count = countBar();
    EXPECT_EQ(count.buttons, 20);
    EXPECT_EQ(count.separators, 5);
    EXPECT_EQ(count.repeating, 2);  // zoom in and out
    EXPECT_EQ(count.toggles, 6);    // 126, 127, 136, 128, 147, 109
    // Each button shows its catalogue description as tool tip and hint.
    for (QAction *action : frame.toolBar()->actions()) {
        if (action->isSeparator())
            continue;
        // Each button carries its command id in the action's data; an id outside the catalogue
        // stops this case, because the description lookups below need it.
        const int id = action->data().toInt();
        SCOPED_TRACE(id);
        ASSERT_TRUE(kButtonCatalogue.count(id));
        EXPECT_EQ(action->toolTip(), kButtonCatalogue.at(id));
        EXPECT_EQ(action->statusTip(), kButtonCatalogue.at(id));
        EXPECT_FALSE(action->icon().isNull());
    }
}

TEST_F(MainFrameTest, ToolBarFollowsItsList)
{
    // Each case gives a saved list, the counts it should produce and the ids of the shown buttons,
    // in order. A 0 in ids marks an entry that produces no button.
    struct Case {
        const char *list;
        int buttons, separators, repeating;
        std::vector<int> ids;  // buttons in order
    };
    // What the cases show: the list ends at -1, so "13" after it is dropped and "-1,1,2,-1" is
    // empty; 19 gives a separator; empty fields, "abc" and the unknown 99999 add nothing; zoom in
    // (1) and zoom out (2) repeat.
    const std::vector<Case> cases = {
        {"1,2,-1", 2, 0, 2, {1, 2}},
        {"-1,1,2,-1", 0, 0, 0, {}},
        {"19,,19,126,-1", 1, 2, 0, {126}},
        {"5,abc,99999,,12,-1,13", 2, 0, 0, {5, 0, 12}},  // "abc" reads as 0, no such button
        {"", 0, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        // A fresh file for each case, so no list carries over from the case before.
        writeIni(std::string("[ToolBar]\nTrue=") + c.list + "\n");
        start();
        const BarCount count = countBar();
        EXPECT_EQ(count.buttons, c.buttons);
        EXPECT_EQ(count.separators, c.separators);
        EXPECT_EQ(count.repeating, c.repeating);
        std::vector<int> shown;
        for (QAction *action : frame_->toolBar()->actions())
            if (!action->isSeparator())
                shown.push_back(action->data().toInt());
        // The zeros are dropped here, because they stand for entries that show no button.
        std::vector<int> expected;
        for (int id : c.ids)
            if (id)
                expected.push_back(id);
        EXPECT_EQ(shown, expected);
        // The frame of this case is destroyed before the next case writes its file and starts a
        // new one.
        frame_.reset();
    }
}

TEST_F(MainFrameTest, RebuildsTheToolBarOnItsMessageAndFromANewList)
{
    TMainFrame &frame = start();
    // With the bar emptied, only the rebuild can bring back the 25 saved actions.
    frame.toolBar()->clear();
    QCoreApplication::postEvent(&frame, new SkyMessageEvent(UM_TOOLBARCHANGED));
    // Delivers the posted event now; the frame's handler rebuilds the bar from its list.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.toolBar()->actions().size(), 25);

    // 2 repeats, 130 is checkable and 19 is a separator, so this gives 2 buttons, 1 repeating, 1
    // toggle and 1 separator.
    frame.setToolBarList({2, 19, 130});
    const BarCount count = countBar();
    EXPECT_EQ(count.buttons, 2);
    EXPECT_EQ(count.separators, 1);
    EXPECT_EQ(count.repeating, 1);
    EXPECT_EQ(count.toggles, 1);
}

TEST_F(MainFrameTest, HoldingARepeatButtonRepeatsTheCommand)
{
    // The bar holds only button 2 and the field starts at Scale=0.
    writeIni("[ToolBar]\nTrue=2,-1\n[DISPLAY]\nScale=0\n");
    TMainFrame &frame = start();
    frame.show();
    auto *button = qobject_cast<QToolButton *>(frame.toolBar()->widgetForAction(frame.commandAction(2)));
    ASSERT_NE(button, nullptr);
    // The short delay and interval let several repeats fire within the 200 ms hold.
    button->setAutoRepeatDelay(20);
    button->setAutoRepeatInterval(20);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::qWait(200);
    QTest::mouseRelease(button, Qt::LeftButton);
    // Reaching level 3 from the start level needs several steps, and these come from the repeats
    // fired while the button is held.
    EXPECT_GE(frame.starWin()->model().settings.display.fieldOfViewLevel(), 3);
}

TEST_F(MainFrameTest, EveryCommandIsInExactlyOneMenu)
{
    TMainFrame &frame = start();
    QStringList titles;
    std::map<int, int> occurrences;
    // A std::function, so the lambda can call itself for submenus; only leaf actions are counted,
    // by their id.
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->menu())
                walk(action->menu());
            else if (!action->isSeparator())
                ++occurrences[action->data().toInt()];
        }
    };
    for (QAction *top : frame.menuBar()->actions()) {
        titles << top->text();
        walk(top->menu());
    }
    // The top-level titles, in order, with their mnemonics.
    EXPECT_EQ(titles, QStringList({"ファイル(&F)", "画面(&V)", "時間(&T)", "設定(&S)", "ウィンドウ(&W)", "デバッグ(&B)", "ヘルプ(&H)"}));
    for (int id : kMenuCommands) {
        SCOPED_TRACE(id);
        // operator[] gives 0 for an id that is in no menu, so a missing command fails here, and so
        // does one listed twice.
        EXPECT_EQ(occurrences[id], 1);
        QAction *action = frame.commandAction(id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), QString("cmd%1").arg(id));
    }
    // Any extra id found in the menus makes the map larger than the list.
    EXPECT_EQ(occurrences.size(), kMenuCommands.size());
    // Every tool bar button is a menu command too.
    for (const auto &[id, description] : kButtonCatalogue)
        EXPECT_EQ(occurrences[id], 1) << id;

    // The time steps sit under their step menus, the run under 連続運転.
    auto parentTitle = [&](int id) {
        for (QObject *object : frame.commandAction(id)->associatedObjects())
            if (auto *menu = qobject_cast<QMenu *>(object))
                return menu->title();
        return QString();
    };
    EXPECT_EQ(parentTitle(112), "１ステップ進める");
    EXPECT_EQ(parentTitle(118), "１ステップ戻す");
    EXPECT_EQ(parentTitle(109), "連続運転(&A)");
    EXPECT_EQ(parentTitle(108), "連続運転(&A)");
}

TEST_F(MainFrameTest, ActionsFollowTheSkyViewsEnablers)
{
    TMainFrame &frame = start();
    TStarWin *view = frame.starWin();
    for (int id : kMenuCommands) {
        // Only toggles are checked here; each must mirror the view's checked state before the
        // trigger, after it and after a second trigger that restores the state.
        if (commandKind(id) != CommandKind::Toggle)
            continue;
        SCOPED_TRACE(id);
        QAction *action = frame.commandAction(id);
        ASSERT_TRUE(action->isCheckable());
        const bool before = view->commandChecked(id);
        EXPECT_EQ(action->isChecked(), before);
        action->trigger();
        EXPECT_EQ(action->isChecked(), view->commandChecked(id));
        action->trigger();
        EXPECT_EQ(action->isChecked(), view->commandChecked(id));
        EXPECT_EQ(view->commandChecked(id), before);
    }
    // Zooming in to the narrowest field disables zoom-in, in the menu and
    // on the button.
    QAction *zoomIn = frame.commandAction(1);
    // At most 12 presses; the loop stops as soon as zoom-in turns disabled, which must happen at
    // level 0.
    for (int i = 0; i < 12 && zoomIn->isEnabled(); ++i)
        zoomIn->trigger();
    EXPECT_EQ(view->model().settings.display.fieldOfViewLevel(), 0);
    EXPECT_FALSE(zoomIn->isEnabled());
    // The tool bar button follows the action's enabled state, and zoom-out stays enabled.
    EXPECT_FALSE(frame.toolBar()->widgetForAction(zoomIn)->isEnabled());
    EXPECT_TRUE(frame.commandAction(2)->isEnabled());
    // The frame's own: the tool bar dialog; the bars show and hide.
    EXPECT_TRUE(frame.commandAction(cmd::ToolBarSettings)->isEnabled());
    // The frame is shown first, so that the bars are visible before their commands hide them.
    frame.show();
    frame.commandAction(cmd::StatusBarWindow)->trigger();
    EXPECT_TRUE(frame.statusBar()->isHidden());
    EXPECT_FALSE(frame.commandAction(cmd::StatusBarWindow)->isChecked());
    frame.commandAction(cmd::ToolBarWindow)->trigger();
    EXPECT_TRUE(frame.toolBar()->isHidden());
    EXPECT_FALSE(frame.commandAction(cmd::ToolBarWindow)->isChecked());
}

TEST_F(MainFrameTest, StatusBarShowsTheComposedPicture)
{
    TMainFrame &frame = start();
    frame.show();
    auto pane = [&](const char *name) { return frame.statusBar()->findChild<QLabel *>(name); };
    // The panes are filled only after the frame is shown, so this waits until the date pane has
    // text.
    QTRY_VERIFY(!pane("datePane")->text().isEmpty());
    const FrameStatus &status = frame.starWin()->frameStatus();
    EXPECT_EQ(pane("datePane")->text(), status.dateText);
    EXPECT_EQ(pane("sitePane")->text(), "佐賀");
    EXPECT_EQ(pane("fieldOfViewPane")->text(), status.fieldOfViewText);
    EXPECT_EQ(pane("sunAltitudePane")->text(), status.sunAltitudeText);
    EXPECT_TRUE(pane("sunAltitudePane")->alignment() & Qt::AlignRight);
    // Pixmaps are compared as images, with the picture chosen by the same status index.
    EXPECT_EQ(pane("moonPane")->pixmap().toImage(), moonPicture(status.moonImage).toImage());
    EXPECT_EQ(pane("sunPane")->pixmap().toImage(), sunPicture(status.sunImage).toImage());
    // The panes stand in their order after the message area.
    int lastX = -1;
    // Each pane must lie to the right of the one before it, starting from -1.
    for (const char *name : {"moonPane", "datePane", "sitePane", "fieldOfViewPane", "sunPane", "sunAltitudePane"}) {
        EXPECT_GT(pane(name)->x(), lastX) << name;
        lastX = pane(name)->x();
    }
    // A message from the view appears in the status bar's message area.
    emit frame.starWin()->statusMessage("視点変更中");
    EXPECT_EQ(frame.statusBar()->currentMessage(), "視点変更中");
}

TEST_F(MainFrameTest, FullScreenAndEscape)
{
    TMainFrame &frame = start();
    frame.show();
    const QSize normal = frame.size();
    // The frame must be the active window, or the key click below would not reach it.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.commandAction(cmd::FullScreen)->trigger();
    EXPECT_TRUE(frame.isFullScreen());
    EXPECT_TRUE(frame.commandAction(cmd::FullScreen)->isChecked());
    QTest::keyClick(&frame, Qt::Key_Escape);
    EXPECT_FALSE(frame.isFullScreen());
    EXPECT_FALSE(frame.commandAction(cmd::FullScreen)->isChecked());
    // Leaving full screen brings back the size the frame had before.
    EXPECT_EQ(frame.size(), normal);
}

TEST_F(MainFrameTest, FullScreenFromTheContextMenuIsTheFramesAndEscapeRestoresBarsAndPlace)
{
    TMainFrame &frame = start();
    frame.show();
    frame.move(30, 40);
    frame.resize(700, 500);
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    std::unique_ptr<QMenu> menu;
    // Builds the view's context menu at a point in the sky and finds an item by its exact text.
    // Each call replaces the menu held in menu, so the returned action lives only until the next
    // call.
    auto contextItem = [&](const QString &text) -> QAction * {
        menu = frame.starWin()->buildContextMenu({100, 100});
        for (QAction *action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    };
    // Round 0 leaves full screen with Escape and round 1 with F11. Both must bring back the menu
    // bar, the tool bar, the status bar and the 30,40 / 700×500 placement.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QAction *item = contextItem(QStringLiteral("全画面表示(&F)"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_TRUE(frame.isFullScreen());
        EXPECT_TRUE(frame.commandAction(cmd::FullScreen)->isChecked());
        EXPECT_TRUE(frame.menuBar()->isHidden());
        EXPECT_TRUE(frame.toolBar()->isHidden());
        EXPECT_TRUE(frame.statusBar()->isHidden());
        QTest::keyClick(frame.starWin(), round == 0 ? Qt::Key_Escape : Qt::Key_F11);
        EXPECT_FALSE(frame.isFullScreen());
        EXPECT_FALSE(frame.commandAction(cmd::FullScreen)->isChecked());
        EXPECT_FALSE(frame.menuBar()->isHidden());
        EXPECT_FALSE(frame.toolBar()->isHidden());
        EXPECT_FALSE(frame.statusBar()->isHidden());
        EXPECT_EQ(frame.pos(), QPoint(30, 40));
        EXPECT_EQ(frame.size(), QSize(700, 500));
    }
    // Closing the program in full screen keeps the placement of before.
    contextItem(QStringLiteral("全画面表示(&F)"))->trigger();
    ASSERT_TRUE(frame.isFullScreen());
    // The context menu is released before the frame it was built from is destroyed.
    menu.reset();
    exitFrame();
    // The saved placement is the one from before full screen. "Hight" is the key as the file
    // spells it.
    EXPECT_EQ(iniValue("WINDOW", "Left"), "30");
    EXPECT_EQ(iniValue("WINDOW", "Top"), "40");
    EXPECT_EQ(iniValue("WINDOW", "Width"), "700");
    EXPECT_EQ(iniValue("WINDOW", "Hight"), "500");
}

TEST_F(MainFrameTest, AnyKeyInTheSkyEndsAMacroPauseAndTheLineSaysSo)
{
    TMainFrame &frame = start();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    TStarWin *view = frame.starWin();
    view->setFocus();
    // Snapshot of the display settings; the keys must leave them unchanged.
    const DisplaySettings before = view->model().settings.display;
    // Five Pause lines, one for each key below.
    std::ofstream(dir_ / "KEYS.NCM", std::ios::binary) << "Pause\nPause\nPause\nPause\nPause\n";
    // Keys that are shortcuts of the frame (zoom, east, full screen, a time
    // step, leaving full screen) and one that is none.
    const std::vector<QKeyCombination> keys = {Qt::Key_PageUp, Qt::CTRL | Qt::Key_Left, Qt::Key_F11,
                                               Qt::ALT | Qt::Key_Right, Qt::Key_Escape};
    // runMacro returns only when the macro ends, so the zero-interval timer fires inside it. Each
    // time the macro is paused and keys remain, it records the status line and clicks the next key
    // on the view.
    std::size_t pressed = 0;
    std::vector<QString> lines;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        // This guard gives at most one key per pause and none after the last one.
        if (!view->macroPaused() || pressed >= keys.size())
            return;
        lines.push_back(frame.statusBar()->currentMessage());
        const QKeyCombination key = keys[pressed++];
        QTest::keyClick(view, key.key(), key.keyboardModifiers());
    });
    presser.start(0);
    // The simulated time before the run; it must not move.
    const SimulatedTime time = view->model().settings.time;
    view->runMacro(QString::fromStdString((dir_ / "KEYS.NCM").string()));
    presser.stop();

    EXPECT_EQ(pressed, keys.size());
    EXPECT_FALSE(view->macroRunning());
    // During every pause the status line showed the pause text, and it is empty once the macro has
    // ended.
    EXPECT_EQ(lines, std::vector<QString>(keys.size(), macroPauseText()));
    EXPECT_TRUE(macroPauseText().contains(QStringLiteral("キー")));
    EXPECT_TRUE(frame.statusBar()->currentMessage().isEmpty());
    // The keys only continued the macro.
    EXPECT_EQ(view->model().settings.display, before);
    EXPECT_EQ(view->model().settings.time, time);
    // Escape and F11 acted only as "continue": the display, the time and the window state are
    // unchanged.
    EXPECT_FALSE(frame.isFullScreen());
}

TEST_F(MainFrameTest, ToolWindowsBelongToTheFrameOpenAroundTheSkyAndComeBackInPlace)
{
    TMainFrame &frame = start();
    // Flagged at start-up, the time controller waits for the frame.
    EXPECT_TRUE(frame.starWin()->commandChecked(cmd::TimeController));
    EXPECT_EQ(frame.findChild<TTimeContDlg *>(), nullptr);
    frame.show();
    QTRY_VERIFY(frame.findChild<TTimeContDlg *>() && frame.findChild<TTimeContDlg *>()->isVisible());
    for (int id : {cmd::InfoWindow, cmd::ViewController, cmd::SiderealClock})
        frame.commandAction(id)->trigger();

    // Each command paired with the window it opens, looked up among the frame's children.
    const std::vector<std::pair<int, QWidget *>> windows = {
        {cmd::InfoWindow, frame.findChild<TInfoDlg *>()},
        {cmd::TimeController, frame.findChild<TTimeContDlg *>()},
        {cmd::ViewController, frame.findChild<TDispcont *>()},
        {cmd::SiderealClock, frame.findChild<TSTDlg *>()},
    };
    // The sky's rectangle in screen coordinates. Tool windows are top-level, so their frame
    // geometry is in screen coordinates too.
    const QRect sky(frame.starWin()->mapToGlobal(QPoint(0, 0)), frame.starWin()->size());
    std::set<std::pair<int, int>> places;
    std::map<int, QPoint> shownAt;
    for (const auto &[id, window] : windows) {
        SCOPED_TRACE(id);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->parentWidget(), &frame);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
        EXPECT_TRUE(frame.commandAction(id)->isChecked());
        // Each in a corner of the sky, none on another.
        EXPECT_TRUE(sky.contains(window->frameGeometry())) << window->frameGeometry().x() << ","
                                                           << window->frameGeometry().y();
        // insert fails on a position already taken, so no two windows may share a place.
        EXPECT_TRUE(places.insert({window->pos().x(), window->pos().y()}).second);
        shownAt[id] = window->pos();
    }
    exitFrame();

    // The next start puts every window exactly where it was.
    TMainFrame &again = start();
    again.show();
    QTRY_VERIFY(again.findChild<TTimeContDlg *>() && again.findChild<TTimeContDlg *>()->isVisible());
    const std::map<int, QWidget *> reopened = {
        {cmd::InfoWindow, again.findChild<TInfoDlg *>()},
        {cmd::TimeController, again.findChild<TTimeContDlg *>()},
        {cmd::ViewController, again.findChild<TDispcont *>()},
        {cmd::SiderealClock, again.findChild<TSTDlg *>()},
    };
    for (const auto &[id, window] : reopened) {
        SCOPED_TRACE(id);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pos(), shownAt[id]);
    }
}

TEST_F(MainFrameTest, ExitWritesPlacementToolBarAndTheViewsSections_RestartRestoresThem)
{
    TMainFrame &frame = start();
    frame.show();
    frame.move(30, 40);
    frame.resize(700, 500);
    frame.commandAction(1)->trigger();  // Scale 7 → 6
    frame.setToolBarList({1, 2, 19, 99});
    exitFrame();

    EXPECT_EQ(iniValue("WINDOW", "Left"), "30");
    EXPECT_EQ(iniValue("WINDOW", "Top"), "40");
    EXPECT_EQ(iniValue("WINDOW", "Width"), "700");
    EXPECT_EQ(iniValue("WINDOW", "Hight"), "500");
    // The saved list ends with the -1 terminator.
    EXPECT_EQ(iniValue("ToolBar", "True"), "1,2,19,99,-1");
    EXPECT_EQ(iniValue("DISPLAY", "Scale"), "6");
    // The key only has to be present.
    EXPECT_NE(iniValue("DIALOG", "TimeContVisible"), "<absent>");  // the close request's write

    TMainFrame &again = start();
    EXPECT_EQ(again.pos(), QPoint(30, 40));
    EXPECT_EQ(again.size(), QSize(700, 500));
    EXPECT_EQ(again.starWin()->model().settings.display.scale, "6");
    // The list read back has no terminator.
    EXPECT_EQ(again.toolBarList(), (std::vector<int>{1, 2, 19, 99}));
    // A normal exit and restart show no box.
    EXPECT_TRUE(MessageBoxes::recorded().empty());
}

TEST_F(MainFrameTest, BadPlacementFallsBackAndAnOverlongToolBarIsNotSaved)
{
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // Three bad placements: far off screen, a size that is zero or negative, and text that does
    // not parse. Each one falls back to the default 80 % size.
    for (const char *window : {"Left=-90000\nTop=-90000\nWidth=800\nHight=600", "Left=10\nTop=10\nWidth=0\nHight=-5",
                               "Left=abc\nTop=\nWidth=x\nHight=y"}) {
        SCOPED_TRACE(window);
        writeIni(std::string("[WINDOW]\n") + window + "\n[ToolBar]\nTrue=1,-1\n");
        start();
        EXPECT_EQ(frame_->size(), QSize(static_cast<int>(desktop.width() * 0.8), static_cast<int>(desktop.height() * 0.8)));
        // This list is too long to save. Exit must show a single error box and leave the "1,-1"
        // written above in the file.
        frame_->setToolBarList(std::vector<int>(60, 2009));  // "2009," × 60 is 300 bytes
        exitFrame();
        ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
        EXPECT_EQ(MessageBoxes::recorded()[0].text, "ツールバーの状態を保存できません");
        EXPECT_EQ(MessageBoxes::recorded()[0].caption, "プログラムエラー");
        EXPECT_EQ(iniValue("ToolBar", "True"), "1,-1");  // the previous list stays
        MessageBoxes::recorded().clear();
    }
}

TEST_F(MainFrameTest, ASaveThatCannotBeWrittenSaysSoOnceAndKeepsThePreviousFile)
{
    // A previous run's settings, then a disk that fills up during this run.
    TMainFrame &first = start();
    first.commandAction(1)->trigger();  // Scale 7 → 6
    exitFrame();
    ASSERT_TRUE(MessageBoxes::recorded().empty());
    std::ifstream in(dir_ / "VORU.INI", std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(before.empty());

    TMainFrame &frame = start();
    frame.show();
    frame.move(50, 60);
    frame.commandAction(2)->trigger();  // Scale 6 → 7
    frame.setToolBarList({1, 2, 19, 99});
    int attempts = 0;
    // From here every write step fails with ENOSPC, and each attempt is counted; other steps go
    // through.
    setFileFaultInjector([&attempts](FileStep step, const fs::path &) {
        if (step != FileStep::Write)
            return 0;
        ++attempts;
        return ENOSPC;
    });
    exitFrame();
    // The injector is removed right after exit, so the file reads below are not affected.
    setFileFaultInjector(nullptr);

    // Several writers tried, yet only one box is shown. It names the file and the system's text
    // for ENOSPC.
    EXPECT_GE(attempts, 3);  // the close request, the sky view and the frame all tried
    ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
    const ShownBox &box = MessageBoxes::recorded()[0];
    EXPECT_EQ(box.caption, "ファイルエラー");
    EXPECT_EQ(box.icon, MessageIcon::Exclamation);
    EXPECT_TRUE(box.text.startsWith("設定を保存できませんでした。")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("VORU.INI: " + QString::fromLocal8Bit(std::strerror(ENOSPC)))) << box.text.toStdString();
    std::ifstream after(dir_ / "VORU.INI", std::ios::binary);
    // The failed save leaves the earlier file byte for byte, with no temporary file left next to
    // it.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), before);
    EXPECT_FALSE(fs::exists(dir_ / "VORU.INI.tmp"));
}

// The shipped macros tell the user where to click as ［menu → item］; every
// such path is a real one.
TEST_F(MainFrameTest, ShippedMacrosNameMenusThatExist)
{
    TMainFrame &frame = start();
    // Turns menu text into the wording the macros use: drops a "(&X)" mnemonic, any other &, a
    // trailing "..." and outer spaces. For example, "連続運転(&A)" becomes "連続運転".
    const auto plain = [](QString text) {
        text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
        text.remove(QStringLiteral("&"));
        if (text.endsWith(QStringLiteral("...")))
            text.chop(3);
        return text.trimmed();
    };
    for (const char *name : {"NIGHTTOUR.NCM", "PLANETS.NCM"}) {
        SCOPED_TRACE(name);
        std::ifstream in(dir_ / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const QString text = QString::fromStdString(cp932ToUtf8(bytes));
        int paths = 0;
        // Each full-width bracket holds a path of menu names joined by →.
        const QRegularExpression bracket(QStringLiteral("［([^］]+)］"));
        for (auto it = bracket.globalMatch(text); it.hasNext();) {
            const QStringList steps = it.next().captured(1).split(QStringLiteral("→"));
            SCOPED_TRACE(steps.join(QStringLiteral("→")).toStdString());
            // The walk starts at the menu bar. An item with no submenu leaves an empty level, so
            // any further step after it fails.
            QList<QAction *> level = frame.menuBar()->actions();
            for (const QString &step : steps) {
                QAction *found = nullptr;
                // If two items match, the later one is used.
                for (QAction *action : level)
                    if (plain(action->text()) == step.trimmed())
                        found = action;
                ASSERT_NE(found, nullptr) << step.toStdString();
                level = found->menu() ? found->menu()->actions() : QList<QAction *>();
            }
            ++paths;
        }
        // Each macro names at least three paths and never contains the text "表示 →".
        EXPECT_GE(paths, 3);
        EXPECT_FALSE(text.contains(QStringLiteral("表示 →")));
    }
}

TEST_F(MainFrameTest, FailedStartWritesNothing)
{
    // Without this data file, start-up must fail, so the frame is built here directly rather than
    // through start(), which expects success.
    fs::remove(dir_ / "STARXYZ.DAT");
    frame_ = std::make_unique<TMainFrame>();
    int code = 0;
    EXPECT_FALSE(frame_->setUp(&code));
    // 255 is the code a failed start reports.
    EXPECT_EQ(code, 255);
    ASSERT_FALSE(MessageBoxes::recorded().empty());
    EXPECT_EQ(MessageBoxes::recorded()[0].caption, "初期化エラー");
    // The fatal box says where the shipped copy is and where it goes.
    const ShownBox &fatal = MessageBoxes::recorded().back();
    EXPECT_EQ(fatal.caption, "ファイルエラー");
    EXPECT_TRUE(fatal.text.contains("STARXYZ.DAT")) << fatal.text.toStdString();
    // The box names the working directory as an absolute, normalised path.
    EXPECT_TRUE(fatal.text.contains(QString::fromStdString(fs::absolute(dir_).lexically_normal().string())))
        << fatal.text.toStdString();
    EXPECT_TRUE(fatal.text.contains("もう一度起動してください")) << fatal.text.toStdString();
    frame_.reset();
    // Destroying a frame that never started leaves no settings file behind.
    EXPECT_FALSE(fs::exists(dir_ / "VORU.INI"));
}

TEST_F(MainFrameTest, HelpWindowShowsTopicsAndSaysWhatIsWrong)
{
    TMainFrame &frame = start();
    frame.commandAction(cmd::HelpContents)->trigger();
    HelpWindow *help = frame.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->currentFile(), "VORU.HLP");
    EXPECT_EQ(help->currentContext(), 0);
    EXPECT_TRUE(help->pageText().contains("シミュレート時刻の設定"));

    std::ofstream(dir_ / "BROKEN.HLP", std::ios::binary) << "@@ 1 x\n\x82\n";
    struct Case {
        QString file;
        int context;
        QString expected;
    };
    // Known contexts show their topics. An unknown context number shows that number, a missing
    // file says it was not found, and the broken file names the bad line.
    for (const Case &c : {Case{"SEIZAHLP.HLP", 60, "オリオン座"}, Case{"SEIZAHLP.HLP", 73, "アンタレス"},
                          Case{"VORU.HLP", 555, "555"}, Case{"NOSUCH.HLP", 0, "見つかりません"},
                          Case{"BROKEN.HLP", 1, "2 行目"}}) {
        SCOPED_TRACE(c.file.toStdString());
        frame.showHelp(c.file, c.context);
        EXPECT_TRUE(help->pageText().contains(c.expected)) << help->pageText().toStdString();
    }
    frame.commandAction(cmd::HelpSearch)->trigger();
    help->showSearch("SEIZAHLP.HLP", "すばる");
    EXPECT_TRUE(help->pageText().contains("おうし座")) << help->pageText().toStdString();
}

TEST_F(MainFrameTest, HelpFromAModalDialogComesAboveItAndFromTheFrameBesideIt)
{
    TMainFrame &frame = start();
    frame.showHelp("VORU.HLP", 0);  // open beside the frame first
    ASSERT_NE(frame.helpWindow(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // exec() runs a modal loop. The single-shot runs inside it, opens help while the dialog is
    // modal, records which widget is modal, closes help and then ends the dialog.
    QDialog dialog(&frame);
    bool shown = false;
    QWidget *modalWithHelp = nullptr, *modalAfterHelp = nullptr;
    QTimer::singleShot(0, [&] {
        frame.showHelp("SEIZAHLP.HLP", 60);
        HelpWindow *help = frame.helpWindow();
        shown = help->isVisible() && help->pageText().contains("オリオン座");
        modalWithHelp = QApplication::activeModalWidget();
        help->close();
        modalAfterHelp = QApplication::activeModalWidget();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(shown);
    // Help opened from a modal dialog becomes the modal widget; once it closes, the dialog is
    // modal again.
    EXPECT_EQ(modalWithHelp, frame.helpWindow());  // takes input, the dialog waits
    EXPECT_EQ(modalAfterHelp, &dialog);

    frame.showHelp("VORU.HLP", 0);
    EXPECT_TRUE(frame.helpWindow()->isVisible());
    // Opened from the frame, help is not modal.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the frame stays usable
}

TEST(Pictures, ButtonsMoonAndSunAreDistinctAndMeanWhatTheyShow)
{
    // Each catalogue icon is rendered at 20×20 in one pixel format; its raw bytes must not match
    // any icon seen before.
    std::set<QByteArray> seen;
    for (const auto &[id, description] : kButtonCatalogue) {
        const QIcon icon = commandIcon(id);
        ASSERT_FALSE(icon.isNull()) << id;
        const QImage image = icon.pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(20, 20));
        const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        EXPECT_TRUE(seen.insert(bytes).second) << "button " << id << " looks like another";
    }
    EXPECT_EQ(separatorPicture().size(), QSize(20, 8));
    EXPECT_FALSE(programIcon().isNull());

    // Brightness of the lit part of a picture, per half.
    auto brightness = [](const QImage &image, bool rightHalf) {
        long sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = rightHalf ? image.width() / 2 : 0; x < (rightHalf ? image.width() : image.width() / 2); ++x)
                sum += qGray(image.pixel(x, y));
        return sum;
    };
    std::vector<QImage> moon;
    for (int i = 0; i < kMoonPictureCount; ++i)
        moon.push_back(moonPicture(i).toImage());
    // Picture i+8 must be darker in total than picture i. Each of the first eight must also differ
    // from every picture after it.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const long above = brightness(moon[i], false) + brightness(moon[i], true);
        EXPECT_LT(brightness(moon[i + 8], false) + brightness(moon[i + 8], true), above);  // below: darker
        for (int j = i + 1; j < kMoonPictureCount; ++j)
            EXPECT_NE(moon[i], moon[j]) << j;
    }
    auto total = [&](int i) { return brightness(moon[i], false) + brightness(moon[i], true); };
    EXPECT_GT(total(0), total(2));  // full brighter than a quarter
    EXPECT_GT(total(2), total(4));  // a quarter brighter than new
    // Index 6 has the brighter right half and index 2 the brighter left half, which is how the two
    // quarters are told apart.
    EXPECT_GT(brightness(moon[6], true), brightness(moon[6], false));  // first quarter: lit on the right
    EXPECT_GT(brightness(moon[2], false), brightness(moon[2], true));  // last quarter: lit on the left
    // An index beyond the range gives picture 0.
    EXPECT_EQ(moonPicture(99).toImage(), moon[0]);  // out of range: no crash

    // Index 0 is brighter than index 1, and index 2 differs from both.
    const QImage up = sunPicture(0).toImage(), down = sunPicture(1).toImage(), twilight = sunPicture(2).toImage();
    EXPECT_GT(brightness(up, false) + brightness(up, true), brightness(down, false) + brightness(down, true));
    EXPECT_NE(twilight, up);
    EXPECT_NE(twilight, down);
}

}  // namespace
