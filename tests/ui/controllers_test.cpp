// The controller windows around the sky view: the time controller, the view
// controller, the sidereal clock and the simulated time dialog, driven by
// their buttons over a real sky view; their places in VORU.INI and their
// visibility across runs.
#include "catalogue/Profile.h"
#include "ephra.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/TStarWin.h"
#include "sky/SiteClock.h"
#include "sky/TimeArguments.h"
#include "tools/SpinButtons.h"
#include "tools/TDateTimeDlg.h"
#include "tools/TDispcont.h"
#include "tools/TSTDlg.h"
#include "tools/TTimeContDlg.h"
#include "ShippedWorkDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <optional>

namespace fs = std::filesystem;
using namespace nocturva;

namespace {

// Counts the private messages posted to the sky view.
class MessageLog : public QObject {
public:
    // Counts UM_SKYUPDATE and records the wParam of each UM_TIMESTEP in delivery order. Both
    // messages are posted, so the counts change only when the event loop delivers them. That is
    // why the tests call processEvents before reading the log.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == SkyMessageEvent::eventType()) {
            const auto *message = static_cast<SkyMessageEvent *>(event);
            if (message->message() == UM_SKYUPDATE)
                ++skyUpdates;
            if (message->message() == UM_TIMESTEP)
                timeSteps.push_back(static_cast<int>(message->wParam()));
        }
        // Returning false lets every event go on to the sky view, so the log only observes and
        // never changes what the window does.
        return false;
    }
    // Tests set this to zero just before the action they measure, so earlier start-up or setup
    // traffic is not counted.
    int skyUpdates = 0;
    // Compared whole against an expected sequence, so both the order and the number of posted
    // steps matter.
    std::vector<int> timeSteps;
};

// Minutes since a fixed origin of a simulated local time.
long long minutesOf(const SimulatedTime &time)
{
    // civilInstantOf gives the calendar fields, and the arithmetic below turns them into a single
    // minute count.
    const CivilInstant c = civilInstantOf(time);
    // DLL_YMD2JD gives the Julian day at the start of the date; the sidereal test builds day0 plus
    // hours/24 on it, so the value ends in .5. Subtracting 0.5 before llround gives an exact whole
    // day number. For example, 2000-01-01 gives 2451544.5, then 2451544, times 1440. Differences
    // of two results are therefore plain minutes, even across month or year ends.
    return std::llround(DLL_YMD2JD(c.year, c.month, c.day) - 0.5) * 1440 + c.hour * 60 + c.minute;
}

// Each test gets its own shipped work directory "ctl" and a set-up, shown TStarWin carrying the
// message log. The text of the last status message is also kept.
class ControllersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made before the window, so the window's setUp works in this test's directory. It is
        // destroyed last in TearDown, after the window.
        workDir_.emplace("ctl");
        dir_ = workDir_->path();
        // Every message box is answered Yes without showing, so no test blocks on a box.
        MessageBoxes::setAutomaticAnswer([](const ShownBox &) { return QMessageBox::Yes; });
        // The call is static, so this state belongs to the class and outlives any one window. It
        // is cleared before the window is built.
        TTimeContDlg::resetSteps();  // every test is a fresh run of the program

        w_ = std::make_unique<TStarWin>();
        w_->resize(640, 480);
        int code = 0;
        // setUp returns false on failure and reports a code. ASSERT ends the test there rather
        // than driving a half-built window.
        ASSERT_TRUE(w_->setUp(&code));
        // A fixed simulated time, 2026-01-15 21:00, overwrites whatever setUp loaded, so the time
        // steps start from a known instant.
        settings().time = {"2026", "1", "15", "21", "0"};
        w_->show();
        w_->installEventFilter(&log_);
        // Only the latest statusMessage text is kept. The view controller cases compare it after
        // each single press.
        QObject::connect(w_.get(), &TStarWin::statusMessage, [this](const QString &text) { status_ = text; });
    }
    void TearDown() override
    {
        // The window goes first, while its directory and the automatic answer still exist. Only
        // then are the answer hook and the directory removed.
        w_.reset();
        MessageBoxes::setAutomaticAnswer(nullptr);
        workDir_.reset();
    }

    // These are the live settings in the window's model. Tests write them directly and read them
    // back after each press.
    Settings &settings() { return w_->model().settings; }
    template <class W>
    W *window()
    {
        // The controller windows are children of the sky view, so this finds one once it has been
        // created and returns null before that.
        return w_->findChild<W *>();
    }
    static QPushButton *buttonOf(QWidget *w, const char *id)
    {
        auto *b = w->findChild<QPushButton *>(id);
        // EXPECT rather than ASSERT: a missing id is recorded as a failure naming the id, but the
        // helper still returns, giving null.
        EXPECT_NE(b, nullptr) << id;
        return b;
    }
    static void click(QWidget *w, const char *id)
    {
        // With a missing button nothing is clicked; the failure has already been recorded by
        // buttonOf.
        if (QPushButton *b = buttonOf(w, id))
            b->click();
    }
    static QString textOf(QWidget *w, const char *id)
    {
        auto *line = w->findChild<QLineEdit *>(id);
        EXPECT_NE(line, nullptr) << id;
        // An empty string comes back when the edit is missing, after the failure has been
        // recorded. Comparisons then fail instead of crashing.
        return line ? line->text() : QString();
    }
    std::string iniValue(const char *section, const char *key) { return test::ShippedWorkDir::iniValue(section, key); }

    // Held as optional so SetUp can build it in place and TearDown can end it at a chosen point.
    std::optional<test::ShippedWorkDir> workDir_;
    fs::path dir_;
    std::unique_ptr<TStarWin> w_;
    MessageLog log_;
    QString status_;
};

// ---- View controller ----------------------------------------------------------

TEST_F(ControllersTest, ViewControllerButtonsChangeTheViewWithinItsLimits)
{
    // Each case gives the start of the view, the text typed into the step edit, the button
    // pressed, and the view and status text expected after the press. It also lists the enabled
    // state of named buttons afterwards.
    struct Case {
        DisplaySettings start;
        const char *step;
        const char *button;
        DisplaySettings expected;
        QString status;
        std::map<std::string, bool> enabled;  // after the press
    };
    // Scale moves by one whatever the step: 1 to 0 disables id103, and 8 to 9 disables id104.
    // Altitude adds or subtracts the step up to ±90, so 85+10 gives 90. Azimuth wraps: 355+10
    // gives 5 and 5−10 gives 355, but landing exactly on 360 or 0 keeps that value. A step of
    // "abc" or "" leaves the view as it was but still reports the status.
    const Case cases[] = {
        {{"100", "7", "30", "8", "1"}, "10", "id103", {"100", "7", "30", "8", "0"}, "Scale: 0",
         {{"id103", false}, {"id104", true}}},
        {{"100", "0", "30", "0", "5"}, "10", "id103", {"100", "0", "30", "0", "4"}, "Scale: 4",
         {{"id103", true}, {"id104", true}}},
        {{"100", "0", "30", "0", "8"}, "10", "id104", {"100", "0", "30", "0", "9"}, "Scale: 9",
         {{"id104", false}, {"id103", true}}},
        {{"100", "0", "85", "5", "7"}, "10", "id106", {"100", "0", "90", "5", "7"}, "高度: 90",
         {{"id106", false}, {"id105", true}}},
        {{"100", "0", "30", "0", "7"}, "10", "id106", {"100", "0", "40", "0", "7"}, "高度: 40",
         {{"id106", true}, {"id105", true}}},
        {{"100", "0", "-85", "0", "7"}, "10", "id105", {"100", "0", "-90", "0", "7"}, "高度: -90",
         {{"id105", false}, {"id106", true}}},
        {{"355", "20", "30", "0", "7"}, "10", "id101", {"5", "20", "30", "0", "7"}, "方位: 5",
         {{"id101", true}, {"id102", true}}},
        {{"5", "0", "30", "0", "7"}, "10", "id102", {"355", "0", "30", "0", "7"}, "方位: 355",
         {}},
        {{"350", "0", "30", "0", "7"}, "10", "id101", {"360", "0", "30", "0", "7"}, "方位: 360", {}},
        {{"10", "0", "30", "0", "7"}, "10", "id102", {"0", "0", "30", "0", "7"}, "方位: 0", {}},
        {{"100", "0", "30", "0", "7"}, "45", "id102", {"55", "0", "30", "0", "7"}, "方位: 55", {}},
        {{"100", "0", "30", "0", "7"}, "abc", "id101", {"100", "0", "30", "0", "7"}, "方位: 100", {}},
        {{"100", "0", "30", "0", "7"}, "", "id106", {"100", "0", "30", "0", "7"}, "高度: 30", {}},
    };
    // Each case opens the controller with command 15, presses once and closes it with command 15.
    // So every case starts from a freshly shown controller.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " step " + c.step + " from az " + c.start.azimuthDegrees + " alt " +
                     c.start.altitudeDegrees + " scale " + c.start.scale);
        // Written before opening, so the controller reads these start values when shown, including
        // which ends are disabled.
        settings().display = c.start;
        w_->command(15);
        auto *controller = window<TDispcont>();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(controller->isVisible());
        // The step edit reads 10 at each opening, even after an earlier case left "abc" or an
        // empty text in it.
        EXPECT_EQ(textOf(controller, "id107"), "10");
        controller->findChild<QLineEdit *>("id107")->setText(QString::fromUtf8(c.step));
        // Reset right before the press, so only updates caused by the press are counted.
        log_.skyUpdates = 0;
        click(controller, c.button);
        EXPECT_EQ(settings().display, c.expected);
        EXPECT_EQ(status_, c.status);
        for (const auto &[id, enabled] : c.enabled)
            EXPECT_EQ(buttonOf(controller, id.c_str())->isEnabled(), enabled) << id;
        // The update is posted, so it is counted only after the event loop runs. Exactly one is
        // expected per press, including presses that change nothing.
        QCoreApplication::processEvents();
        EXPECT_EQ(log_.skyUpdates, 1);
        // After the update the sky view's projection level must follow the new Scale, which shows
        // the change reached the view.
        EXPECT_EQ(w_->model().projection.fieldOfViewLevel, settings().display.fieldOfViewLevel());
        w_->command(15);
        // Command 15 toggles: the second call hides the same controller.
        EXPECT_FALSE(controller->isVisible());
    }
}

TEST_F(ControllersTest, ViewControllerOpensWithTheZoomEndsDisabledAndTiltsBack)
{
    struct Case {
        const char *scale;
        bool zoomIn, zoomOut;
    };
    // The ends are set when the controller opens, not only after a press. At scale 0 id103 is off,
    // at 9 id104 is off, and at 4 both are on.
    for (const Case &c : {Case{"0", false, true}, Case{"9", true, false}, Case{"4", true, true}}) {
        SCOPED_TRACE(c.scale);
        settings().display.scale = c.scale;
        w_->command(15);
        auto *controller = window<TDispcont>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(buttonOf(controller, "id103")->isEnabled(), c.zoomIn);
        EXPECT_EQ(buttonOf(controller, "id104")->isEnabled(), c.zoomOut);
        // Closed again so the next case reopens it with the new scale.
        w_->command(15);
    }

    // 85 up by 10 is 90 and "↑" gives out; down again is 80 and "↑" is back.
    settings().display.altitudeDegrees = "85";
    w_->command(15);
    auto *controller = window<TDispcont>();
    // From 85 a step of 10 gives 90, the upper limit, which disables id106.
    click(controller, "id106");
    EXPECT_EQ(settings().display.altitudeDegrees, "90");
    EXPECT_FALSE(buttonOf(controller, "id106")->isEnabled());
    click(controller, "id105");
    EXPECT_EQ(settings().display.altitudeDegrees, "80");
    EXPECT_EQ(status_, "高度: 80");
    EXPECT_TRUE(buttonOf(controller, "id106")->isEnabled());

    // The step spin keeps to 0..90.
    auto *spin = controller->findChild<SpinButtons *>("id108");
    ASSERT_NE(spin, nullptr);
    // Spin id108 steps edit id107 by one and holds it within 0..90. At 90 a step up leaves 90, at
    // 0 a step down leaves 0, and from 0 a step up gives 1.
    controller->findChild<QLineEdit *>("id107")->setText("90");
    spin->stepUp();
    EXPECT_EQ(textOf(controller, "id107"), "90");
    controller->findChild<QLineEdit *>("id107")->setText("0");
    spin->stepDown();
    EXPECT_EQ(textOf(controller, "id107"), "0");
    spin->stepUp();
    EXPECT_EQ(textOf(controller, "id107"), "1");
}

// ---- Time controller ----------------------------------------------------------

TEST_F(ControllersTest, TimeControllerStepsTheSkyViewsTime)
{
    // Shown at start-up (no VORU.INI: DIALOG TimeContVisible defaults to 1).
    auto *controller = window<TTimeContDlg>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->isVisible());
    // The check mark of command 8 follows the visibility of the time controller.
    EXPECT_TRUE(w_->commandChecked(8));
    EXPECT_EQ(controller->windowTitle(), QStringLiteral("時間ｺﾝﾄﾛｰﾗｰ"));
    auto *steps = controller->findChild<QComboBox *>("id101");
    ASSERT_NE(steps, nullptr);
    // Nine step choices run from one minute to one day; ten minutes is selected at start.
    ASSERT_EQ(steps->count(), 9);
    EXPECT_EQ(steps->currentText(), QStringLiteral("１０分"));

    // The minutes of each choice, and the wParam values posted with UM_TIMESTEP for a forward
    // press (id103) and a backward press (id102).
    struct Case {
        const char *text;
        int minutes;
        int forward, backward;
    };
    const Case cases[] = {
        {"１分", 1, 22, 23},          {"３分", 3, 19, 20},         {"５分", 5, 106, 107},
        {"１０分", 10, 111, 117},     {"１時間", 60, 112, 118},    {"３時間", 180, 113, 119},
        {"６時間", 360, 114, 120},    {"１２時間", 720, 115, 121}, {"１日", 1440, 116, 122},
    };
    // For each choice there is one forward press then two backward ones, so the net change is
    // minus one step. For one hour: +60, then −120, net −60, with the log reading 112, 118, 118.
    for (int i = 0; i < 9; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.text);
        steps->setCurrentIndex(i);
        EXPECT_EQ(steps->currentText(), QString::fromUtf8(c.text));
        // Taken afresh each time because the previous choice left the time one step earlier than
        // it started.
        const long long start = minutesOf(settings().time);
        log_.timeSteps.clear();
        click(controller, "id103");
        // The time is read only after the posted steps have been delivered.
        QCoreApplication::processEvents();
        EXPECT_EQ(minutesOf(settings().time) - start, c.minutes);
        click(controller, "id102");
        click(controller, "id102");
        QCoreApplication::processEvents();
        EXPECT_EQ(minutesOf(settings().time) - start, -c.minutes);
        // Three posts are expected for three presses, in press order.
        EXPECT_EQ(log_.timeSteps, (std::vector<int>{c.forward, c.backward, c.backward}));
    }

    // No selection: nothing is posted.
    steps->setCurrentIndex(-1);
    log_.timeSteps.clear();
    const SimulatedTime before = settings().time;
    click(controller, "id103");
    click(controller, "id102");
    QCoreApplication::processEvents();
    EXPECT_TRUE(log_.timeSteps.empty());
    EXPECT_EQ(settings().time, before);

    // The last choice survives closing the window.
    steps->setCurrentIndex(5);
    w_->command(8);
    EXPECT_FALSE(controller->isVisible());
    EXPECT_FALSE(w_->commandChecked(8));
    w_->command(8);
    EXPECT_TRUE(controller->isVisible());
    EXPECT_EQ(steps->currentText(), QStringLiteral("３時間"));
}

// ---- Sidereal clock -----------------------------------------------------------

TEST_F(ControllersTest, SiderealClockTextsForAReadingAndSite)
{
    // Each case gives a clock reading and a site, and the zone and east-positive longitude that
    // the expected texts are built from. The expected date and time text is included too.
    struct Case {
        ClockReading now;
        LocationSettings site;
        int zoneHours;     // the zone text as hours and minutes
        int zoneMinutes;
        double longitude;  // east-positive degrees
        const char *time;
    };
    // Longitude is degrees plus minutes with an east flag: 130°18′ east is 130.3, and 74° with the
    // flag false is 360−74 = 286. Unparseable texts "abc" and "zone" give longitude 0 and zone 0.
    const Case cases[] = {
        {{2026, 1, 5, 3, 4, 5}, {"佐賀", true, "130", "18", true, "33", "15", "+9"}, 9, 0, 130.3,
         " 2026/ 1/ 5  3:04:05"},
        {{2026, 1, 5, 3, 4, 5}, {"Adelaide", true, "138", "36", false, "34", "56", "+9.5"}, 9, 30, 138.6,
         " 2026/ 1/ 5  3:04:05"},
        {{1999, 12, 31, 23, 59, 59}, {"NY", false, "74", "0", true, "40", "43", "-5"}, -5, 0, 286.0,
         " 1999/12/31 23:59:59"},
        {{2000, 1, 1, 12, 0, 0}, {"London", true, "0", "0", true, "51", "30", "0"}, 0, 0, 0.0, " 2000/ 1/ 1 12:00:00"},
        {{2010, 7, 20, 0, 30, 0}, {"x", true, "abc", "", true, "0", "0", "zone"}, 0, 0, 0.0, " 2010/ 7/20  0:30:00"},
    };
    // Formats hours as hours, minutes and seconds, each floored. Example 13.5125: minutes 810.75;
    // the parts are 13, floor(0.5125×60)=30, and floor(0.75×60)=45, giving " 13:30:45".
    const auto hms = [](double hours) {
        const double m = hours * 60;
        return QString::asprintf(" %2d:%02d:%02d", int(std::floor(hours)), int(std::floor((hours - std::floor(hours)) * 60)),
                                 int(std::floor((m - std::floor(m)) * 60)));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site.name + " " + c.time);
        const ClockReading &n = c.now;
        // This is the Julian day at the start of the local date.
        const double day0 = DLL_YMD2JD(n.year, n.month, n.day);
        double t = 0;
        // The local clock is moved back by the zone before the Greenwich sidereal time is taken.
        // Hours and minutes may go negative: Adelaide 3:04 at +9:30 passes −6 and −26.
        const double gst = DLL_JD2GST(day0, n.hour - c.zoneHours, n.minute - c.zoneMinutes, n.second, &t);
        const double zone = c.zoneHours + c.zoneMinutes / 60.0;
        const SiderealClockTexts texts = siderealClockTexts(n, c.site);
        EXPECT_EQ(texts.time, QString::fromUtf8(c.time));
        EXPECT_EQ(texts.julianDay,
                  QString::asprintf(" %.5lf", day0 + (n.hour + n.minute / 60.0 + n.second / 3600.0 - zone) / 24));
        EXPECT_EQ(texts.greenwich, hms(gst));
        // Local sidereal time comes from Greenwich sidereal time and the east-positive longitude.
        EXPECT_EQ(texts.local, hms(DLL_GST2LST(gst, c.longitude)));
    }
    // J2000.0 noon at Greenwich: the Julian day itself.
    EXPECT_EQ(siderealClockTexts({2000, 1, 1, 12, 0, 0}, cases[3].site).julianDay, " 2451545.00000");
    // Adelaide's 21:30 (+9.5) is the same instant as Greenwich noon.
    const SiderealClockTexts adelaide = siderealClockTexts({2000, 1, 1, 21, 30, 0}, cases[1].site);
    // 21:30 at +9.5 is 12:00 UT, so the day is 2451544.5 + 0.5 = 2451545.00000, and the Greenwich
    // texts of the two readings agree.
    EXPECT_EQ(adelaide.julianDay, " 2451545.00000");
    EXPECT_EQ(adelaide.greenwich, siderealClockTexts({2000, 1, 1, 12, 0, 0}, cases[3].site).greenwich);
}

TEST_F(ControllersTest, SiderealClockWindowShowsEachNewSecond)
{
    // Command 132 opens the sidereal clock and starts its timer.
    w_->command(132);
    auto *clock = window<TSTDlg>();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(w_->commandChecked(132));
    EXPECT_TRUE(clock->clockRunning());
    EXPECT_EQ(clock->windowTitle(), QStringLiteral("恒星時時計"));
    // The zone is changed after opening. The expected texts below use it, so tick reads the site
    // settings when it runs.
    settings().location.timeZone = "+9.5";

    const ClockReading first{2026, 3, 1, 22, 10, 30};
    // A reading is fed directly, so the check does not depend on the real clock.
    clock->tick(first);
    const SiderealClockTexts expected = siderealClockTexts(first, settings().location);
    EXPECT_EQ(textOf(clock, "id107"), expected.time);
    EXPECT_EQ(textOf(clock, "id104"), expected.julianDay);
    EXPECT_EQ(textOf(clock, "id105"), expected.greenwich);
    EXPECT_EQ(textOf(clock, "id106"), expected.local);
    // id108 stays empty after a tick.
    EXPECT_EQ(textOf(clock, "id108"), "");

    // The same second again (even with another minute) leaves the fields alone.
    clock->tick({2026, 3, 1, 22, 11, 30});
    EXPECT_EQ(textOf(clock, "id107"), expected.time);
    const ClockReading next{2026, 3, 1, 22, 11, 31};
    clock->tick(next);
    EXPECT_EQ(textOf(clock, "id107"), siderealClockTexts(next, settings().location).time);

    // A second command 132 hides the clock, stops its timer and clears the check mark.
    w_->command(132);
    EXPECT_FALSE(clock->isVisible());
    EXPECT_FALSE(clock->clockRunning());
    EXPECT_FALSE(w_->commandChecked(132));
}

TEST_F(ControllersTest, SiderealClockReadsTheClockAtTheSite)
{
    // The computer runs on New York time; the clock shows Saga's time.
    const char *saved = std::getenv("TZ");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    // The computer's zone is set apart from the site's zone, so showing the computer's local time
    // would not match.
    setenv("TZ", "America/New_York", 1);
    tzset();
    // The default site's zone is +9, as the comparison with civilTimeInZone(at, 9) below requires.
    settings().location = LocationSettings{};
    bool agrees = false;
    for (int attempt = 0; attempt < 3 && !agrees; ++attempt) {  // a second may turn in between
        const std::time_t before = std::time(nullptr);
        w_->command(132);
        auto *clock = window<TSTDlg>();
        ASSERT_NE(clock, nullptr);
        // Waits long enough for the clock's timer to fill id107 from the real clock.
        QTest::qWait(50);
        const std::time_t after = std::time(nullptr);
        const QString shown = textOf(clock, "id107");
        // Both the second before opening and the second after are accepted, since the shown second
        // lies between them.
        for (std::time_t at : {before, after}) {
            const ClockReading saga = civilTimeInZone(at, 9);
            agrees = agrees || shown == siderealClockTexts(saga, settings().location).time;
        }
        w_->command(132);
    }
    if (previous)
        setenv("TZ", previous->c_str(), 1);
    else
        unsetenv("TZ");
    // TZ is restored, or removed if it was unset, and tzset is called again so later code sees the
    // original zone.
    tzset();
    EXPECT_TRUE(agrees);
}

// ---- Simulated time dialog ---------------------------------------------------------

TEST_F(ControllersTest, DateTimeDialogUpdateOkAndCancel)
{
    const SimulatedTime original{"2026", "1", "15", "21", "0"};
    const SimulatedTime edited{"2027", "2", "3", "4", "5"};
    enum Step { Edit, Update, Ok, Cancel };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        SimulatedTime expected;
        // skyUpdates is the number of UM_SKYUPDATE messages the whole step sequence should post.
        int skyUpdates;
    };
    // Update applies the edit and posts one update. OK posts only when something is still
    // unapplied. Cancel after an update restores the original and posts a second update, hence 2;
    // cancel with nothing applied posts none.
    const Case cases[] = {
        {"update", {Edit, Update}, edited, 1},
        {"ok after edit", {Edit, Ok}, edited, 1},
        {"ok unchanged", {Ok}, original, 0},
        {"cancel after edit", {Edit, Cancel}, original, 0},
        {"cancel after update", {Edit, Update, Cancel}, original, 2},
        {"ok after update", {Edit, Update, Ok}, edited, 1},
        {"cancel unchanged", {Cancel}, original, 0},
    };
    // Year, month, day, hour, minute, in the same order as the member pointers below. id102 is the
    // hour, as its "21" shows.
    const char *const edits[] = {"id104", "id105", "id106", "id102", "id107"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings().time = original;
        Profile profile("VORU.INI");
        // The dialog works on the live simulated time and site, so applied changes land directly
        // in settings().
        TDateTimeDlg dialog(profile, settings().time, settings().location, w_.get(), w_.get());
        dialog.show();
        // id150 starts disabled and is enabled only by an edit.
        EXPECT_FALSE(buttonOf(&dialog, "id150")->isEnabled());
        EXPECT_EQ(textOf(&dialog, "id104"), "2026");
        EXPECT_EQ(textOf(&dialog, "id102"), "21");
        log_.skyUpdates = 0;
        for (Step step : c.steps) {
            switch (step) {
            case Edit: {
                // Member pointers pair each edit with the matching field of edited, so the five
                // fields are written in one loop.
                const std::string SimulatedTime::*fields[] = {&SimulatedTime::year, &SimulatedTime::month,
                                                              &SimulatedTime::day, &SimulatedTime::hour,
                                                              &SimulatedTime::minute};
                for (int i = 0; i < 5; ++i)
                    dialog.findChild<QLineEdit *>(edits[i])->setText(QString::fromStdString(edited.*fields[i]));
                EXPECT_TRUE(buttonOf(&dialog, "id150")->isEnabled());
                // Typing alone changes nothing; only id150 or id1 applies.
                EXPECT_EQ(settings().time, original);  // not applied yet
                break;
            }
            case Update:
                click(&dialog, "id150");
                // Once applied, id150 is disabled again until the next edit.
                EXPECT_FALSE(buttonOf(&dialog, "id150")->isEnabled());
                EXPECT_EQ(settings().time, edited);
                break;
            case Ok: click(&dialog, "id1"); break;
            case Cancel: click(&dialog, "id2"); break;
            }
        }
        EXPECT_EQ(settings().time, c.expected);
        QCoreApplication::processEvents();
        EXPECT_EQ(log_.skyUpdates, c.skyUpdates);
        // After cancel, the edits themselves show the original values again, not only the
        // settings.
        if (c.steps.back() == Cancel) {
            EXPECT_EQ(textOf(&dialog, "id104"), QString::fromStdString(original.year));
        }
    }
}

TEST_F(ControllersTest, DateTimeDialogRefusesDatesThatDoNotExist)
{
    const SimulatedTime original{"2026", "1", "15", "21", "0"};
    // Each case gives the edit to spoil, its text, the button that tries to apply, and a fragment
    // the error message must contain.
    struct Case {
        const char *edit;
        const char *text;
        const char *button;
        const char *message;  // a piece of it
    } cases[] = {
        {"id105", "13", "id150", "月は 1 から 12"},
        {"id106", "30", "id1", "2026年2月に30日はありません"},  // with month 2 below
        {"id107", "999", "id1", "分は 0 から 59"},
        {"id102", "99", "id150", "時は 0 から 23"},
        {"id105", "99999999999", "id1", "月は"},
        {"id104", "abc", "id150", "年は"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        settings().time = original;
        Profile profile("VORU.INI");
        TDateTimeDlg dialog(profile, settings().time, settings().location, w_.get(), w_.get());
        dialog.show();
        // Month 2 is typed first in every case, so day 30 is invalid (2026 February), and the
        // other checks run with month 2.
        dialog.findChild<QLineEdit *>("id105")->setText("2");
        auto *edit = dialog.findChild<QLineEdit *>(c.edit);
        edit->setText(c.text);
        QCoreApplication::processEvents();
        log_.skyUpdates = 0;
        MessageBoxes::recorded().clear();
        click(&dialog, c.button);

        // Told why, the dialog still open with the field marked, nothing changed.
        ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
        EXPECT_TRUE(MessageBoxes::recorded()[0].text.contains(QString::fromUtf8(c.message)))
            << MessageBoxes::recorded()[0].text.toStdString();
        EXPECT_EQ(MessageBoxes::recorded()[0].caption, QStringLiteral("入力エラー"));
        EXPECT_TRUE(dialog.isVisible());
        // A non-empty style sheet is how the bad field is marked.
        EXPECT_FALSE(edit->styleSheet().isEmpty());
        EXPECT_EQ(settings().time, original);
        QCoreApplication::processEvents();
        EXPECT_EQ(log_.skyUpdates, 0);

        // Corrected, the same button applies it and the mark goes.
        edit->setText(QString::fromStdString(std::string(c.edit) == "id104" ? "2026" : "1"));
        // Editing the marked field clears its mark straight away.
        EXPECT_TRUE(edit->styleSheet().isEmpty());
        MessageBoxes::recorded().clear();
        click(&dialog, c.button);
        EXPECT_TRUE(MessageBoxes::recorded().empty());
        // Month ends as "1" only when the month edit was the one corrected; otherwise the forced
        // "2" is applied. For example, day 30 corrected to 1 applies 2026-02-01.
        EXPECT_EQ(settings().time.month, std::string(c.edit) == "id105" ? "1" : "2");
        dialog.close();
    }
}

TEST_F(ControllersTest, DateTimeDialogNowButtonAndSpins)
{
    // A December start with day 31 makes the day spin's upper end reachable.
    const SimulatedTime original{"1950", "12", "31", "23", "59"};
    settings().time = original;
    Profile profile("VORU.INI");
    TDateTimeDlg dialog(profile, settings().time, settings().location, w_.get(), w_.get());
    dialog.show();

    // The spins stop at their ranges: year 1900..2100, month 1..12, day 1..31, hour 0..23, minute 0..59.
    struct Spin {
        const char *spin, *edit, *start;
        bool up;
        const char *expected;
    };
    // Each spin is pressed once from the given text. At a range end the text stays; inside, it
    // moves by one: 30 to 31, 22 to 23, 10 to 9. Day stops at 31.
    for (const Spin &s : {Spin{"id109", "id104", "2100", true, "2100"}, Spin{"id109", "id104", "1900", false, "1900"},
                          Spin{"id110", "id105", "12", true, "12"}, Spin{"id110", "id105", "1", false, "1"},
                          Spin{"id111", "id106", "30", true, "31"}, Spin{"id111", "id106", "31", true, "31"},
                          Spin{"id112", "id102", "0", false, "0"}, Spin{"id112", "id102", "22", true, "23"},
                          Spin{"id113", "id107", "59", true, "59"}, Spin{"id113", "id107", "10", false, "9"}}) {
        SCOPED_TRACE(std::string(s.spin) + " " + s.start);
        dialog.findChild<QLineEdit *>(s.edit)->setText(s.start);
        auto *spin = dialog.findChild<SpinButtons *>(s.spin);
        ASSERT_NE(spin, nullptr);
        s.up ? spin->stepUp() : spin->stepDown();
        EXPECT_EQ(textOf(&dialog, s.edit), s.expected);
    }

    // "現在時刻をセット..." writes the clock's civil time at the site (here
    // five and a half hours east of Greenwich) into the edits only.
    click(&dialog, "id2");  // back to the record
    // The site is set five and a half hours east of Greenwich before reopening, so siteTimeNow and
    // the dialog both use +5.5.
    settings().location.timeZone = "+5.5";
    dialog.show();
    // Reading site time before and after the press brackets it, so either value is accepted when a
    // minute turns in between.
    const SimulatedTime before = siteTimeNow(settings().location);
    click(&dialog, "id108");
    const SimulatedTime after = siteTimeNow(settings().location);
    const SimulatedTime shown{textOf(&dialog, "id104").toStdString(), textOf(&dialog, "id105").toStdString(),
                              textOf(&dialog, "id106").toStdString(), textOf(&dialog, "id102").toStdString(),
                              textOf(&dialog, "id107").toStdString()};
    EXPECT_TRUE(shown == before || shown == after) << shown.hour << ":" << shown.minute;
    // The button counts as an edit: id150 is enabled, yet the settings stay at the original until
    // applied.
    EXPECT_TRUE(buttonOf(&dialog, "id150")->isEnabled());
    EXPECT_EQ(settings().time, original);
}

// ---- Places and visibility ------------------------------------------------------

TEST_F(ControllersTest, EachWindowRemembersItsPlace)
{
    // Each case gives the toggling command, the VORU.INI section, a finder for the window, and the
    // place to move it to.
    struct Case {
        int command;
        const char *section;
        ToolWindow *(*find)(TStarWin &);
        QPoint place;
    };
    const Case cases[] = {
        {8, "TIMECONT", [](TStarWin &w) -> ToolWindow * { return w.findChild<TTimeContDlg *>(); }, {130, 70}},
        {15, "DISPCONT", [](TStarWin &w) -> ToolWindow * { return w.findChild<TDispcont *>(); }, {140, 80}},
        {132, "ST", [](TStarWin &w) -> ToolWindow * { return w.findChild<TSTDlg *>(); }, {150, 90}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section);
        // Only the time controller starts shown, so the command is sent only when needed to make
        // each window visible.
        if (!w_->commandChecked(c.command))
            w_->command(c.command);
        ToolWindow *window = c.find(*w_);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        window->move(c.place);
        // Hiding by command writes the current place to the section.
        w_->command(c.command);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(w_->commandChecked(c.command));
        EXPECT_EQ(iniValue(c.section, "WindowLeft"), std::to_string(c.place.x()));
        EXPECT_EQ(iniValue(c.section, "WindowTop"), std::to_string(c.place.y()));
        // Moved while hidden to prove that reopening restores the saved place, not the last
        // position.
        window->move(0, 0);
        w_->command(c.command);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pos(), c.place);
        window->move(c.place + QPoint(5, 5));
        window->close();  // the close box also saves and clears the check
        EXPECT_FALSE(w_->commandChecked(c.command));
        // The close box saved the place moved by (5,5), e.g. 135 for TIMECONT.
        EXPECT_EQ(iniValue(c.section, "WindowLeft"), std::to_string(c.place.x() + 5));
    }

    // The dialog: its place on closing, and the next one opens there.
    {
        Profile profile("VORU.INI");
        TDateTimeDlg dialog(profile, settings().time, settings().location, w_.get(), w_.get());
        dialog.show();
        dialog.move(210, 170);
        // Cancel closes the dialog and writes its place to DATETIME.
        click(&dialog, "id2");
        EXPECT_EQ(iniValue("DATETIME", "WindowLeft"), "210");
        EXPECT_EQ(iniValue("DATETIME", "WindowTop"), "170");
    }
    Profile profile("VORU.INI");
    TDateTimeDlg again(profile, settings().time, settings().location, w_.get(), w_.get());
    again.show();
    // A new dialog on a fresh Profile opens at the place the previous one saved.
    EXPECT_EQ(again.pos(), QPoint(210, 170));
}

TEST_F(ControllersTest, VisibilityCarriesOverToTheNextRun)
{
    // Checked by relative path: no VORU.INI exists in the test's directory at the start.
    EXPECT_FALSE(fs::exists("VORU.INI"));
    EXPECT_TRUE(w_->commandChecked(8));  // shown at start-up without VORU.INI
    EXPECT_FALSE(w_->commandChecked(15));
    EXPECT_FALSE(w_->commandChecked(132));

    struct Case {
        std::vector<int> toggled;  // commands run before the state is saved
        std::map<int, bool> shownNext;
        std::map<std::string, std::string> keys;
    };
    // Cases run in sequence on the same window, so toggles add up. The first hides 8; the second
    // shows 15 and 132; the third shows 8 again and hides 15. Each state is then saved under
    // DIALOG.
    const Case cases[] = {
        {{8}, {{8, false}, {15, false}, {132, false}},
         {{"TimeContVisible", "0"}, {"DispcontVisible", "0"}, {"STClockVisible", "0"}}},
        {{15, 132}, {{8, false}, {15, true}, {132, true}},
         {{"TimeContVisible", "0"}, {"DispcontVisible", "1"}, {"STClockVisible", "1"}}},
        {{8, 15}, {{8, true}, {15, false}, {132, true}},
         {{"TimeContVisible", "1"}, {"DispcontVisible", "0"}, {"STClockVisible", "1"}}},
    };
    for (const Case &c : cases) {
        for (int command : c.toggled)
            w_->command(command);
        // The visibility state is written only here, not on each toggle.
        ASSERT_TRUE(w_->saveDialogState());
        for (const auto &[key, value] : c.keys)
            EXPECT_EQ(iniValue("DIALOG", key.c_str()), value) << key;
        // A second window set up from the saved file stands in for the next run; its check marks
        // must match what was saved.
        TStarWin next;
        int code = 0;
        ASSERT_TRUE(next.setUp(&code));
        for (const auto &[command, shown] : c.shownNext)
            EXPECT_EQ(next.commandChecked(command), shown) << command;
    }
}

}  // namespace
