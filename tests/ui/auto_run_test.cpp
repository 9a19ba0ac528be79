// Continuous running, its settings dialog and macro files, driven as a user
// drives them. Ticks are run by calling the tick slot, never by waiting.
#include "catalogue/Profile.h"
#include "main/FileDialogs.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/TStarWin.h"
#include "sky/SiteClock.h"
#include "sky/TimeSteps.h"
#include "tools/TAutoSetDlg.h"
#include "ShippedWorkDir.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <optional>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace nocturva;

namespace {

// Records the private messages posted to it.
class MessageLog : public QObject {
public:
    std::vector<std::pair<int, long long>> messages;
    bool event(QEvent *event) override
    {
        if (event->type() != SkyMessageEvent::eventType())
            return QObject::event(event);
        const auto *m = static_cast<SkyMessageEvent *>(event);
        messages.emplace_back(m->message(), m->wParam());
        return true;
    }
};

class AutoRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workDir_.emplace("autorun");
        dir_ = workDir_->path();
        MessageBoxes::recorded().clear();
        MessageBoxes::setAutomaticAnswer([](const ShownBox &) { return QMessageBox::Ok; });
        w_ = std::make_unique<TStarWin>();
        w_->resize(640, 400);
        int code = 0;
        ASSERT_TRUE(w_->setUp(&code));
        settings().time = {"2026", "1", "15", "21", "0"};
        w_->show();
        QObject::connect(w_.get(), &TStarWin::statusMessage, [this](const QString &text) { status_ = text; });
        QObject::connect(w_.get(), &TStarWin::helpRequested,
                         [this](const QString &file, int context) { help_ = {file, context}; });
        w_->redraw();
    }
    void TearDown() override
    {
        w_.reset();
        MessageBoxes::setAutomaticAnswer(nullptr);
        MessageBoxes::recorded().clear();
        workDir_.reset();
    }

    Settings &settings() { return w_->model().settings; }
    void deliverPosted() { QCoreApplication::sendPostedEvents(w_.get(), SkyMessageEvent::eventType()); }

    // Runs command 108 and works its modal dialog with `work`.
    void withAutoRunDialog(const std::function<void(QDialog &)> &work)
    {
        bool worked = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
            worked = true;
        });
        w_->command(108);
        ASSERT_TRUE(worked);
    }

    std::optional<test::ShippedWorkDir> workDir_;
    fs::path dir_;
    std::unique_ptr<TStarWin> w_;
    QString status_ = QStringLiteral("-");
    std::pair<QString, int> help_{QString(), -1};
};

template <typename W>
W *child(QWidget &parent, const char *id)
{
    auto *widget = parent.findChild<W *>(QString::fromLatin1(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// ---- Continuous running -----------------------------------------------------------

TEST_F(AutoRunTest, StartStopAndSwitchWithTheirChecks)
{
    struct Case {
        std::vector<int> commands;
        int state;
    };
    const std::vector<Case> cases = {
        {{109}, 1}, {{110}, 2}, {{109, 109}, 0}, {{110, 110}, 0}, {{109, 110}, 2}, {{110, 109}, 1}, {{109, 110, 110}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.commands));
        for (int id : c.commands)
            w_->command(id);
        EXPECT_EQ(w_->runState(), c.state);
        EXPECT_EQ(w_->commandChecked(109), c.state == 1);
        EXPECT_EQ(w_->commandChecked(110), c.state == 2);
        EXPECT_TRUE(w_->commandEnabled(109) && w_->commandEnabled(110) && w_->commandEnabled(108));
        EXPECT_EQ(status_, c.state == 0 ? QString() : QStringLiteral("連続運転中"));
        if (w_->runState() != 0)
            w_->command(w_->runState() == 1 ? 109 : 110);  // stop for the next case
        ASSERT_EQ(w_->runState(), 0);
    }
}

TEST_F(AutoRunTest, TicksStepTheTimeInTheRunDirection)
{
    struct Case {
        int command;
        int timeStep;
        SimulatedTime start;
        SimulatedTime afterTwoTicks;
    };
    const std::vector<Case> cases = {
        {109, 106, {"2026", "12", "31", "23", "55"}, {"2027", "1", "1", "0", "5"}},
        {110, 106, {"2027", "1", "1", "0", "5"}, {"2026", "12", "31", "23", "55"}},
        {110, 107, {"2026", "3", "1", "12", "0"}, {"2026", "3", "1", "12", "10"}},
        {109, 122, {"2026", "3", "1", "12", "0"}, {"2026", "2", "27", "12", "0"}},
        {109, 21, {"2026", "3", "1", "12", "0"}, {"2026", "3", "1", "12", "0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.timeStep);
        settings().time = c.start;
        settings().autoRun = {0, c.timeStep, "0"};
        w_->command(c.command);
        w_->autoRunTick();
        w_->autoRunTick();
        EXPECT_EQ(settings().time, c.afterTwoTicks);
        EXPECT_EQ(w_->frameStatus().dateText.left(4).toInt(), std::stoi(c.afterTwoTicks.year));
        w_->command(c.command);
        w_->autoRunTick();  // stopped: nothing moves
        EXPECT_EQ(settings().time, c.afterTwoTicks);
    }
}

TEST_F(AutoRunTest, RealTimeFollowsTheClockInEitherDirection)
{
    for (int command : {109, 110}) {
        SCOPED_TRACE(command);
        settings().time = {"1999", "6", "1", "3", "4"};
        settings().autoRun = {1, 106, "0"};
        w_->command(command);
        // Real time is the civil time of the site, whatever zone the computer runs in.
        const SimulatedTime before = siteTimeNow(settings().location);
        w_->autoRunTick();
        const SimulatedTime after = siteTimeNow(settings().location);
        EXPECT_TRUE(settings().time == before || settings().time == after) << settings().time.year;
        w_->command(command);
    }
}

TEST_F(AutoRunTest, TheTimerRunsTicksThroughTheEventLoopWithWaitZero)
{
    settings().time = {"2026", "1", "15", "21", "0"};
    settings().autoRun = {0, 22, "0"};
    w_->command(109);
    // Each tick re-arms a 0 ms single shot after its redraw; the event loop
    // runs in between, so other events are still handled.
    bool keyHandled = false;
    QTimer::singleShot(0, [&] { keyHandled = true; });
    for (int i = 0; i < 200 && settings().time.minute.size() < 2; ++i)
        QCoreApplication::processEvents();
    w_->command(109);
    EXPECT_TRUE(keyHandled);
    EXPECT_EQ(settings().time.hour, "21");
    EXPECT_GE(std::stoi(settings().time.minute), 10);  // ten ticks or more went by
}

TEST_F(AutoRunTest, UmAutorunStartsInItsDirection)
{
    struct Case {
        long long wParam;
        int state;
    };
    for (const Case &c : std::vector<Case>{{1, 1}, {2, 2}, {0, 0}, {3, 0}}) {
        SCOPED_TRACE(c.wParam);
        QCoreApplication::postEvent(w_.get(), new SkyMessageEvent(UM_AUTORUN, c.wParam));
        deliverPosted();
        EXPECT_EQ(w_->runState(), c.state);
        EXPECT_EQ(w_->commandChecked(109), c.state == 1);
        if (c.state != 0) {
            EXPECT_EQ(status_, QStringLiteral("連続運転中"));
            w_->command(c.state == 1 ? 109 : 110);
        }
    }
}

TEST_F(AutoRunTest, TrackingTheSunTurnsTheGroundFillOffAtSunsetAndOnAtSunrise)
{
    settings().time = {"2026", "1", "15", "16", "0"};
    settings().view.horizon = 1;
    settings().view.horizonPaint = 1;
    withAutoRunDialog([](QDialog &dialog) {
        child<QComboBox>(dialog, "id101")->setCurrentIndex(3);  // ＋１０分
        child<QComboBox>(dialog, "id102")->setCurrentIndex(1);  // 太陽
        child<QRadioButton>(dialog, "id104")->setChecked(true);
        child<QLineEdit>(dialog, "id105")->setText(QStringLiteral("0"));
        child<QPushButton>(dialog, "id108")->click();
    });
    deliverPosted();
    ASSERT_EQ(w_->runState(), 1);
    ASSERT_EQ(w_->trackingTarget(), 1);

    std::vector<int> fills;
    auto tickAndCheck = [&] {
        w_->autoRunTick();
        const double sunAltitude = w_->frameStatus().sunAltitudeDegrees;
        EXPECT_EQ(settings().view.horizonPaint, sunAltitude >= 0 ? 1 : 0) << sunAltitude;
        // The Sun is in the middle of the view.
        const UnitVec16 sun = w_->model().catalogue.solarBodies()[0].dir;
        int x = 0, y = 0;
        w_->model().projection.ProjectEquatorial(sun.x, sun.y, sun.z, x, y);
        EXPECT_NEAR(x, w_->width() / 2, 3);
        EXPECT_NEAR(y, w_->height() / 2, 3);
        if (fills.empty() || fills.back() != settings().view.horizonPaint)
            fills.push_back(settings().view.horizonPaint);
    };
    for (int i = 0; i < 12; ++i)  // to 18:00, past sunset over Saga
        tickAndCheck();
    w_->command(110);  // back again, past sunrise of the evening
    for (int i = 0; i < 12; ++i)
        tickAndCheck();
    EXPECT_EQ(fills, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(settings().time, (SimulatedTime{"2026", "1", "15", "16", "0"}));
}

// ---- The settings dialog -----------------------------------------------------

class AutoSetDlgTest : public AutoRunTest {};

TEST_F(AutoSetDlgTest, StepListHoldsTheEighteenStepsForwardThenBack)
{
    const auto &steps = TAutoSetDlg::stepCommands();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(timeStepMinutes(steps[i]), i == 0 ? 0 : timeStepMinutes(steps[i - 1]));
        EXPECT_EQ(timeStepMinutes(steps[i + 9]), -timeStepMinutes(steps[i]));
    }
    withAutoRunDialog([](QDialog &dialog) {
        auto *list = child<QComboBox>(dialog, "id101");
        EXPECT_EQ(list->count(), 18);
        EXPECT_EQ(list->itemText(0), QStringLiteral("＋１分"));
        EXPECT_EQ(list->itemText(17), QStringLiteral("－１日"));
        EXPECT_EQ(child<QComboBox>(dialog, "id102")->count(), 11);
        dialog.reject();
    });
}

TEST_F(AutoSetDlgTest, ButtonsStoreTheFieldsAndRunButtonsPostAutorun)
{
    struct Case {
        const char *button;
        bool stores;
        long long posted;  // 0: nothing posted
    };
    const std::vector<Case> cases = {
        {"id1", true, 0}, {"id2", false, 0}, {"id108", true, 1}, {"id109", true, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        AutoSettings autoRun{0, 107, "30"};
        int tracking = 2;
        int startPeriod = 0;
        Profile profile("VORU.INI");
        MessageLog log;
        TAutoSetDlg dialog(autoRun, tracking, startPeriod, profile, &log);
        // The fields as they were.
        EXPECT_EQ(child<QComboBox>(dialog, "id101")->currentIndex(), 11);
        EXPECT_EQ(child<QComboBox>(dialog, "id102")->currentIndex(), 2);
        EXPECT_TRUE(child<QRadioButton>(dialog, "id104")->isChecked());
        EXPECT_EQ(child<QLineEdit>(dialog, "id105")->text(), QStringLiteral("30"));

        child<QComboBox>(dialog, "id101")->setCurrentIndex(4);  // ＋１時間
        child<QComboBox>(dialog, "id102")->setCurrentIndex(6);  // 木星
        child<QRadioButton>(dialog, "id103")->setChecked(true);
        child<QLineEdit>(dialog, "id105")->setText(QStringLiteral("250"));
        dialog.show();
        child<QPushButton>(dialog, c.button)->click();
        QCoreApplication::sendPostedEvents(&log, SkyMessageEvent::eventType());

        EXPECT_FALSE(dialog.isVisible());
        const AutoSettings expected = c.stores ? AutoSettings{1, 112, "250"} : AutoSettings{0, 107, "30"};
        EXPECT_EQ(autoRun, expected);
        EXPECT_EQ(tracking, c.stores ? 6 : 2);
        EXPECT_EQ(startPeriod, c.stores ? 250 : 0);
        if (c.posted)
            EXPECT_EQ(log.messages, (std::vector<std::pair<int, long long>>{{UM_AUTORUN, c.posted}}));
        else
            EXPECT_TRUE(log.messages.empty());
    }
}

TEST_F(AutoSetDlgTest, OkKeepsTheSettingsInTheAutoSectionAndTheStartPeriod)
{
    struct Case {
        const char *wait;
        int startPeriod;
    };
    for (const Case &c : std::vector<Case>{{"120", 120}, {"abc", 0}, {"-5", 0}, {"1000", 1000}}) {
        SCOPED_TRACE(c.wait);
        withAutoRunDialog([&](QDialog &dialog) {
            child<QComboBox>(dialog, "id101")->setCurrentIndex(13);  // －１時間
            child<QLineEdit>(dialog, "id105")->setText(QString::fromLatin1(c.wait));
            child<QPushButton>(dialog, "id1")->click();
        });
        EXPECT_EQ(w_->startPeriod(), c.startPeriod);
        EXPECT_EQ(settings().autoRun.wait, c.wait);
        EXPECT_EQ(settings().autoRun.timeStep, 118);
    }
    w_.reset();  // the sky view writes AUTO at its end
    Profile profile("VORU.INI");
    profile.setSection("AUTO");
    EXPECT_EQ(profile.readInt("TimeStep", 0), 118);
    EXPECT_EQ(profile.readText("Wait", ""), "1000");
    EXPECT_TRUE(profile.hasKey("WindowTop") && profile.hasKey("WindowLeft"));
}

TEST_F(AutoSetDlgTest, HelpOpensTheTopicOfContinuousRunning)
{
    withAutoRunDialog([](QDialog &dialog) {
        child<QPushButton>(dialog, "id9")->click();
        dialog.reject();
    });
    EXPECT_EQ(help_, (std::pair<QString, int>{QStringLiteral("VORU.HLP"), 3}));
}

// ---- Macros -----------------------------------------------------------------

class MacroRunTest : public AutoRunTest {
protected:
    fs::path writeMacro(const std::string &bytes)
    {
        const fs::path path = dir_ / "TEST.NCM";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::vector<QString> boxTexts()
    {
        std::vector<QString> texts;
        for (const ShownBox &box : MessageBoxes::recorded())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(MacroRunTest, LinesRunInOrderAndPauseWaitsForAKey)
{
    // Comment, a lower-case word, an empty line, commas, two Pauses, a line
    // split after 79 bytes (its rest is read as a line of its own).
    const std::string longLine = "Message " + std::string(71, 'x') + "Zoom";
    const fs::path path = writeMacro("; a night tour\r\n  ;indented\nMessage hi\npause\n\n   \n,,,,\nPause\n"
                                     "Pause(3000)\n" + longLine + "\nLine\n");
    struct Seen {
        bool paused;
        bool printEnabled;
        bool macroEnabled;
        std::size_t boxes;
    };
    std::vector<Seen> seen;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (!w_->macroPaused())
            return;
        seen.push_back({w_->macroPaused(), w_->commandEnabled(85), w_->commandEnabled(55536),
                        MessageBoxes::recorded().size()});
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(w_.get(), &press);
    });
    keys.start(0);
    w_->runMacro(QString::fromStdString(path.string()));
    keys.stop();

    ASSERT_EQ(seen.size(), 2u);
    for (const Seen &s : seen) {
        EXPECT_TRUE(s.paused);
        EXPECT_FALSE(s.printEnabled);
        EXPECT_FALSE(s.macroEnabled);
    }
    EXPECT_EQ(seen[0].boxes, 1u);  // pause, before the first Pause
    EXPECT_EQ(boxTexts(), (std::vector<QString>{QStringLiteral("pause は無効なコマンドです"),
                                                QStringLiteral("Zoom は無効なコマンドです")}));
    EXPECT_FALSE(w_->macroRunning());
    EXPECT_FALSE(w_->macroPaused());
    EXPECT_TRUE(w_->commandEnabled(55536));
}

// A named pipe or a kernel file would hold the reading for ever: both are
// refused at once with the open failure.
TEST_F(MacroRunTest, SpecialFilesAreRefusedWithoutReadingThem)
{
    const fs::path pipe = dir_ / "PIPE.NCM";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::vector<QString> paths{QString::fromStdString(pipe.string())};
    if (fs::exists("/proc/kmsg"))
        paths.push_back(QStringLiteral("/proc/kmsg"));
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        MessageBoxes::recorded().clear();
        w_->runMacro(path);
        ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
        EXPECT_EQ(MessageBoxes::recorded().front().text, QStringLiteral("ファイルをオープンできません. - ") + path);
        EXPECT_FALSE(w_->macroRunning());
    }
}

// The program's file dialogs browse /proc, every file shown, without
// looking into any file: the event loop keeps running.
TEST_F(MacroRunTest, FileDialogsBrowseSpecialDirectoriesWithoutBlocking)
{
    if (!fs::exists("/proc/kmsg"))
        GTEST_SKIP() << "no /proc/kmsg here";
    QFileDialog dialog(w_.get());
    makeBrowsingSafe(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("All(*)"));
    dialog.setDirectory(QStringLiteral("/proc"));
    dialog.show();
    dialog.selectFile(QStringLiteral("/proc/kmsg"));
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_GE(ticks, 5);
    dialog.reject();

    // A special file chosen anyway is not written to.
    EXPECT_FALSE(w_->saveBitmap(QStringLiteral("/proc/kmsg")));
    EXPECT_FALSE(w_->saveBitmap(QStringLiteral("/dev/null")));
}

TEST_F(MacroRunTest, UnreadableAndBinaryFilesNeverStopTheProgram)
{
    const QString missing = QString::fromStdString((dir_ / "NONE.NCM").string());
    w_->runMacro(missing);
    ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
    const ShownBox box = MessageBoxes::recorded().front();
    EXPECT_EQ(box.text, QStringLiteral("ファイルをオープンできません. - ") + missing);
    EXPECT_EQ(box.caption, QStringLiteral("ファイルエラー"));
    EXPECT_EQ(box.icon, MessageIcon::Stop);
    EXPECT_FALSE(w_->macroRunning());

    MessageBoxes::recorded().clear();
    std::string bytes;
    std::mt19937 random(7);
    for (int i = 0; i < 4000; ++i) {
        const char c = static_cast<char>(random() & 0xFF);
        bytes.push_back(c == 'P' ? 'Q' : c);  // no Pause to wait in
    }
    w_->runMacro(QString::fromStdString(writeMacro(bytes).string()));
    EXPECT_FALSE(MessageBoxes::recorded().empty());
    for (const QString &text : boxTexts())
        EXPECT_TRUE(text.endsWith(QStringLiteral(" は無効なコマンドです"))) << text.toStdString();
    EXPECT_FALSE(w_->macroRunning());
}

TEST_F(MacroRunTest, ShippedMacrosHoldOnlyCommandsAndComments)
{
    for (const char *name : {"NIGHTTOUR.NCM", "PLANETS.NCM"}) {
        SCOPED_TRACE(name);
        int pauses = 0;
        QTimer keys;
        QObject::connect(&keys, &QTimer::timeout, [&] {
            if (!w_->macroPaused())
                return;
            ++pauses;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(w_.get(), &press);
        });
        keys.start(0);
        w_->runMacro(QString::fromLatin1(name));
        keys.stop();
        EXPECT_GE(pauses, 4);
        EXPECT_TRUE(MessageBoxes::recorded().empty());
    }
}

}  // namespace
