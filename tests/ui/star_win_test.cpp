// The sky view driven as a user drives it: commands and their enablers,
// dragging, double clicks, the status line, picking into the information
// window, the bitmap file, the θ box and the settings written at exit.
#include "catalogue/Profile.h"
#include "common/Angles.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/SkyPointerText.h"
#include "main/TInfoDlg.h"
#include "main/TStarWin.h"
#include "render/SkyScene.h"
#include "ShippedWorkDir.h"

#include <QApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

namespace fs = std::filesystem;
using namespace nocturva;

namespace {

// Drives a sky-view widget the way a user does and checks what it leaves behind: the stored
// display and time settings, the projection, the picture, the status line, message boxes, help
// requests and INI values. The fixture builds a fresh view in a shipped working directory for
// every test, fixes the simulated time, answers message boxes automatically, and counts the view's
// signals, so a test can reset a counter, act, and check how many frames or state changes
// followed. Helpers convert between screen points and sky directions through the view's own
// projection, so expected values come from the same mapping the view uses. Settings assigned
// directly take effect only after an explicit sky-update event. One test checks the pointer text
// formatters on their own, without a view.
constexpr int kSiriusYb = 2491;

// Owns the view, the working directory and the counters filled by the view's signals; tests reset
// a counter just before the action they check.
class StarWinTest : public ::testing::Test {
protected:
    // Order matters: the working directory and the automatic answer come first, so the view's
    // setUp finds its files and never waits on a dialog; the counters only see what happens after
    // the connections are made.
    void SetUp() override
    {
        // workDir_ holds the directory for the whole test; dir_ keeps its path for tests that
        // build file names.
        workDir_.emplace("view");
        dir_ = workDir_->path();
        answer_ = QMessageBox::Yes;
        // The lambda reads answer_ each time a box appears, so a test changes the reply just by
        // assigning answer_ before acting.
        MessageBoxes::setAutomaticAnswer([this](const ShownBox &) { return answer_; });

        w_ = std::make_unique<TStarWin>();
        // The drag, double-click and bitmap tests pick their points inside this 800 by 600 logical
        // area.
        w_->resize(800, 600);
        int code = 0;
        ASSERT_TRUE(w_->setUp(&code));
        // Assigned after setUp, so it replaces whatever time setUp loaded.
        settings().time = {"2026", "1", "15", "21", "0"};  // a winter night over Saga
        w_->show();
        QObject::connect(w_.get(), &TStarWin::frameComposed, [this] { ++composed_; });
        QObject::connect(w_.get(), &TStarWin::statusMessage, [this](const QString &text) { status_ = text; });
        QObject::connect(w_.get(), &TStarWin::helpRequested,
                         [this](const QString &file, int context) { help_ = {file, context}; });
        QObject::connect(w_.get(), &TStarWin::commandStatesChanged, [this] { ++stateSignals_; });
        // Composes the first picture, so picture() and grab() have content before any test reads
        // them.
        w_->redraw();
    }
    // The view goes first, while the directory still exists, because destroying it writes the
    // settings file (the last settings test relies on this); only then are the answer hook and the
    // directory released.
    void TearDown() override
    {
        w_.reset();
        MessageBoxes::setAutomaticAnswer(nullptr);
        workDir_.reset();
    }

    // These return references into the live model, so assignments through them change what the
    // view uses at its next update.
    Settings &settings() { return w_->model().settings; }
    DisplaySettings &display() { return settings().display; }
    const Projection &projection() { return w_->model().projection; }

    // Sent synchronously; it is how tests make the view pick up settings assigned directly, such
    // as the scale or the horizon flags.
    void skyUpdate()
    {
        SkyMessageEvent update(UM_SKYUPDATE);
        QCoreApplication::sendEvent(w_.get(), &update);
    }
    // Whole degrees with zero minutes; scale level 7 is the default, the level the double-click
    // expectations assume.
    void setView(const char *azimuth, const char *altitude, const char *scale = "7")
    {
        display() = {azimuth, "0", altitude, "0", scale};
        skyUpdate();
    }
    // The event needs both the local and the global position; held is the set of buttons down
    // after the event, so a release passes NoButton and a drag move passes LeftButton.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(w_->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w_.get(), &event);
    }
    void hover(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    // Azimuth and altitude in degrees from the view's own inverse projection, so checks compare
    // against the view's mapping, not an independent one.
    std::pair<double, double> skyAt(QPoint at)
    {
        double azimuth = -1, altitude = -1;
        projection().ScreenToHorizontal(at.x(), at.y(), azimuth, altitude);
        return {azimuth, altitude};
    }
    // Turns the view onto a catalogue direction.
    void centreOn(const UnitVec16 &dir, const char *scale)
    {
        // Precesses the catalogue direction to the simulated date, then turns it into horizontal
        // coordinates with the same projection the view uses.
        const FixedVec date = projection().PrecessToDate(dir.x, dir.y, dir.z);
        const FixedVec h = projection().EquatorialToHorizontal(date.x, date.y, date.z);
        // atan2 gives -180..180, so 360 minus it lies in 180..540 and the fold brings it to
        // 0..360; e.g. atan2 of 90° gives 270, and -90° gives 450, folded to 90.
        double azimuth = 360 - degreesFromRadians(std::atan2(-h.y, h.x));
        if (azimuth > 360)
            azimuth -= 360;
        // z is scaled to 32767, so dividing gives the sine of the altitude; e.g. z = 16383 gives
        // about 30°.
        const double altitude = degreesFromRadians(std::asin(h.z / 32767.0));
        // Degrees and minutes are both truncated toward zero: 123.76° becomes "123" and "45", and
        // -16.7° becomes "-16" and "-42".
        display() = {std::to_string(static_cast<int>(azimuth)),
                     std::to_string(static_cast<int>((azimuth - static_cast<int>(azimuth)) * 60)),
                     std::to_string(static_cast<int>(altitude)),
                     std::to_string(static_cast<int>((altitude - static_cast<int>(altitude)) * 60)), scale};
        skyUpdate();
    }
    // nullopt whenever the projection reports anything but kProjected, so callers assert before
    // using the point.
    std::optional<QPoint> projected(const UnitVec16 &dir)
    {
        int x = 0, y = 0;
        if (projection().ProjectCatalogue(dir.x, dir.y, dir.z, x, y) != kProjected)
            return std::nullopt;
        return QPoint(x, y);
    }
    // Linear search of the loaded catalogue by YB number; -1 when absent, which callers assert
    // against before indexing.
    int starIndex(int ybNumber)
    {
        const auto stars = w_->model().catalogue.stars();
        for (std::size_t i = 0; i < stars.size(); ++i)
            if (stars[i].ybNumber == ybNumber)
                return static_cast<int>(i);
        return -1;
    }
    // Reads the file on disk through the shipped-directory helper, so checks see what was written,
    // not the in-memory settings.
    std::string iniValue(const char *section, const char *key) { return test::ShippedWorkDir::iniValue(section, key); }

    std::optional<test::ShippedWorkDir> workDir_;
    fs::path dir_;
    std::unique_ptr<TStarWin> w_;
    // Returned for every message box until a test assigns another button.
    QMessageBox::StandardButton answer_ = QMessageBox::Yes;
    // Incremented on each frameComposed signal; tests zero it before acting and expect a count of
    // 0 or 1 afterwards.
    int composed_ = 0;
    int stateSignals_ = 0;
    QString status_;
    // Last help file and context requested; stays empty until the first help signal.
    std::optional<std::pair<QString, int>> help_;
};

// Command 1 lowers the scale level and command 2 raises it, held within 0..9; even a clamped
// command emits exactly one state-change signal, and the projection divisor follows the level
// through FieldOfViewDivisors.
TEST_F(StarWinTest, ZoomStaysWithinTheLevelsAndDisablesAtTheEnds)
{
    struct Case {
        const char *start;
        int command;
        const char *expected;
        bool zoomInEnabled;
        bool zoomOutEnabled;
    };
    // E.g. "1" zoomed in gives "0", after which zoom in is disabled; "8" zoomed out gives "9",
    // after which zoom out is disabled; "0" and "9" stay where they are.
    for (const Case &c : {Case{"7", 1, "6", true, true}, Case{"1", 1, "0", false, true},
                          Case{"0", 1, "0", false, true}, Case{"8", 2, "9", true, false},
                          Case{"9", 2, "9", true, false}}) {
        SCOPED_TRACE(std::string(c.start) + " by " + std::to_string(c.command));
        display().scale = c.start;
        skyUpdate();
        // Zeroed after skyUpdate, so only the command's own signal is counted.
        stateSignals_ = 0;
        w_->command(c.command);
        EXPECT_EQ(display().scale, c.expected);
        EXPECT_EQ(projection().divisor, FieldOfViewDivisors[std::stoul(c.expected)]);
        EXPECT_EQ(w_->commandEnabled(1), c.zoomInEnabled);
        EXPECT_EQ(w_->commandEnabled(2), c.zoomOutEnabled);
        EXPECT_EQ(stateSignals_, 1);
    }
}

// Each command writes one fixed angle with zero minutes and leaves the other angle, minutes
// included, untouched; e.g. command 5 on 123°45' / 12°34' gives 90°0' and keeps 12°34'.
TEST_F(StarWinTest, DirectionCommandsSetOnlyTheirAngle)
{
    struct Case {
        int command;
        const char *azimuth;   // null: unchanged
        const char *altitude;  // null: unchanged
    };
    for (const Case &c : {Case{5, "90", nullptr}, Case{10, "270", nullptr}, Case{11, "0", nullptr},
                          Case{12, "180", nullptr}, Case{13, nullptr, "90"}, Case{48, nullptr, "45"},
                          Case{14, nullptr, "0"}}) {
        SCOPED_TRACE(c.command);
        // Assigned without skyUpdate: the command itself must recompose, exactly once.
        display() = {"123", "45", "12", "34", "7"};
        const DisplaySettings expected{c.azimuth ? c.azimuth : "123", c.azimuth ? "0" : "45",
                                       c.altitude ? c.altitude : "12", c.altitude ? "0" : "34", "7"};
        composed_ = 0;
        w_->command(c.command);
        EXPECT_EQ(display(), expected);
        EXPECT_EQ(composed_, 1);
        // Checks the projection as well as the settings: degrees plus minutes over 60, e.g. 123 +
        // 45/60 = 123.75 when the azimuth is left alone.
        EXPECT_DOUBLE_EQ(projection().viewAzimuthDegrees, std::stoi(expected.azimuthDegrees) +
                                                              std::stoi(expected.azimuthMinutes) / 60.0);
    }
}

TEST_F(StarWinTest, DisplaySwitchesToggleAndShowTheirCheck)
{
    using Flag = std::function<int &(Settings &)>;
    // Each command is paired with an accessor returning a reference to its int field, so one table
    // both sets the starting value and reads the result.
    const std::vector<std::pair<int, Flag>> toggles = {
        {126, [](Settings &s) -> int & { return s.view.starName1; }},
        {51, [](Settings &s) -> int & { return s.view.starName4; }},
        {147, [](Settings &s) -> int & { return s.view.realView; }},
        {127, [](Settings &s) -> int & { return s.view.seizaName1; }},
        {136, [](Settings &s) -> int & { return s.view.seizaLine1; }},
        {130, [](Settings &s) -> int & { return s.view.wakusei; }},
        {128, [](Settings &s) -> int & { return s.view.seiun; }},
        {131, [](Settings &s) -> int & { return s.view.horizon; }},
        {146, [](Settings &s) -> int & { return s.view.direction; }},
        {21, [](Settings &s) -> int & { return s.view.earthLight; }},
        {143, [](Settings &s) -> int & { return s.view.line3; }},
        {50, [](Settings &s) -> int & { return s.view.centerMark; }},
        {86, [](Settings &s) -> int & { return s.print.prMode; }},
    };
    for (const auto &[command, flag] : toggles) {
        SCOPED_TRACE(command);
        for (int start : {1, 0, 2}) {  // anything but 1 becomes 1
            flag(settings()) = start;
            // The check shows only for exactly 1, so the starting value 2 is unchecked and is
            // turned into 1.
            EXPECT_EQ(w_->commandChecked(command), start == 1);
            composed_ = 0;
            w_->command(command);
            EXPECT_EQ(flag(settings()), start == 1 ? 0 : 1);
            EXPECT_EQ(w_->commandChecked(command), start != 1);
            EXPECT_EQ(composed_, 1);
            EXPECT_TRUE(w_->commandEnabled(command));
        }
    }

    // The orbital-elements switch changes the model only; no redraw.
    composed_ = 0;
    // Two presses, expecting true then false, so this relies on the mode starting false after
    // setUp.
    for (bool expected : {true, false}) {
        w_->command(55537);
        EXPECT_EQ(w_->model().state.orbitalElementsMode, expected);
        EXPECT_EQ(w_->commandChecked(55537), expected);
    }
    EXPECT_EQ(composed_, 0);
}

TEST_F(StarWinTest, LaterDialogsAreDisabledAndDoNothing)
{
    // An unknown id and a negative id are included; all must report disabled and change nothing.
    for (int command : {55540, 4242, -1}) {
        SCOPED_TRACE(command);
        // Settings are compared whole with ==, so any field a command touched would show up.
        const Settings before = settings();
        composed_ = 0;
        EXPECT_FALSE(w_->commandEnabled(command));
        w_->command(command);
        EXPECT_EQ(settings(), before);
        EXPECT_EQ(composed_, 0);
        EXPECT_TRUE(MessageBoxes::recorded().empty());
    }
}

// The table traces the stepping: command 22 goes one minute forward across a year end, 122 one day
// back across February 2026 (not a leap year), and the message with 119 three hours back across
// midnight; an unknown step in the message leaves the time but still recomposes once.
TEST_F(StarWinTest, TimeStepsByCommandAndByMessage)
{
    struct Case {
        int command;
        bool message;  // UM_TIMESTEP instead of the command
        SimulatedTime start, expected;
    };
    for (const Case &c : {Case{22, false, {"2026", "12", "31", "23", "59"}, {"2027", "1", "1", "0", "0"}},
                          Case{122, false, {"2026", "3", "1", "12", "0"}, {"2026", "2", "28", "12", "0"}},
                          Case{119, true, {"2026", "1", "15", "1", "30"}, {"2026", "1", "14", "22", "30"}},
                          Case{4242, true, {"2026", "1", "15", "1", "30"}, {"2026", "1", "15", "1", "30"}}}) {
        SCOPED_TRACE(c.command);
        settings().time = c.start;
        composed_ = 0;
        if (c.message) {
            SkyMessageEvent step(UM_TIMESTEP, c.command);
            QCoreApplication::sendEvent(w_.get(), &step);
        } else {
            w_->command(c.command);
        }
        EXPECT_EQ(settings().time, c.expected);
        EXPECT_EQ(composed_, 1);
    }
}

TEST_F(StarWinTest, InformationWindowTogglesAndRemembersItsPlace)
{
    EXPECT_EQ(w_->infoWindow(), nullptr);  // made when first shown
    w_->command(7);
    TInfoDlg *info = w_->infoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(info->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(info->windowTitle(), QStringLiteral("情報"));
    // The two fields pickers write into are found by object name, the same names the picking tests
    // use.
    EXPECT_NE(info->findChild<QLineEdit *>("id101"), nullptr);
    EXPECT_NE(info->findChild<QLineEdit *>("id102"), nullptr);
    EXPECT_TRUE(w_->commandChecked(7));
    EXPECT_EQ(settings().dialog.marker, 1);

    // While open, both the visible flag and the marker flag are written as 1 to the DIALOG
    // section.
    ASSERT_TRUE(w_->saveDialogState());
    EXPECT_EQ(iniValue("DIALOG", "InfoVisible"), "1");
    EXPECT_EQ(iniValue("DIALOG", "Marker"), "1");

    // Moved before hiding, so hiding stores this position in the INFO section at once, with no
    // separate save.
    info->move(150, 90);
    w_->command(7);
    EXPECT_FALSE(info->isVisible());
    EXPECT_FALSE(w_->commandChecked(7));
    EXPECT_EQ(settings().dialog.marker, 0);
    EXPECT_EQ(iniValue("INFO", "WindowLeft"), "150");
    EXPECT_EQ(iniValue("INFO", "WindowTop"), "90");
    ASSERT_TRUE(w_->saveDialogState());
    EXPECT_EQ(iniValue("DIALOG", "InfoVisible"), "0");

    // Moved away while hidden; reopening must restore the stored position, not keep this one.
    info->move(0, 0);
    w_->command(7);  // opens where it was
    EXPECT_EQ(info->pos(), QPoint(150, 90));

    // A view set up with the window flagged in DIALOG shows it at once, in its place.
    ASSERT_TRUE(w_->saveDialogState());
    {
        // A second view in the same directory reads the DIALOG flags just saved, so its own setUp
        // creates and shows the window at the stored place.
        TStarWin next;
        int code = 0;
        ASSERT_TRUE(next.setUp(&code));
        ASSERT_NE(next.infoWindow(), nullptr);
        EXPECT_TRUE(next.infoWindow()->isVisible());
        EXPECT_TRUE(next.commandChecked(7));
        EXPECT_EQ(next.infoWindow()->pos(), QPoint(150, 90));
    }

    // Its close box also clears the marker flag and the check.
    stateSignals_ = 0;
    // Closing from the window itself must leave the same state as the command; at least one
    // state-change signal is required.
    info->close();
    EXPECT_FALSE(w_->commandChecked(7));
    EXPECT_EQ(settings().dialog.marker, 0);
    EXPECT_GE(stateSignals_, 1);
}

TEST_F(StarWinTest, DragTurnsTheViewOnlyAtReleaseAndTheSkyFollows)
{
    struct Case {
        QPoint from, to;
    };
    for (const Case &c : {Case{{400, 300}, {440, 320}}, Case{{400, 300}, {340, 380}}, Case{{400, 300}, {420, 200}},
                          Case{{390, 310}, {300, 250}}, Case{{300, 200}, {250, 260}}, Case{{500, 400}, {520, 330}}}) {
        SCOPED_TRACE(std::to_string(c.to.x()) + "," + std::to_string(c.to.y()));
        // Every case starts from azimuth 180, altitude 30, so cases do not build on one another.
        setView("180", "30");
        const DisplaySettings before = display();
        // The sky point under the press is taken before any move; the final check compares against
        // it.
        const auto [pressedAzimuth, pressedAltitude] = skyAt(c.from);

        send(QEvent::MouseButtonPress, c.from, Qt::LeftButton, Qt::LeftButton);
        for (const QPoint at : {(c.from + c.to) / 2, c.to}) {
            // copy() is a deep copy, so the comparison after the move still sees the old pixels.
            const QImage shown = w_->picture().copy();
            send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            EXPECT_EQ(display(), before);            // the stored view waits for the release
            EXPECT_NE(w_->picture(), shown);        // while the picture follows
            EXPECT_TRUE(status_.startsWith(QStringLiteral("視点変更中 ⊿A:"))) << status_.toStdString();
            EXPECT_EQ(w_->cursor().shape(), Qt::ClosedHandCursor);
        }
        // Only the release stores the new view in the display settings.
        send(QEvent::MouseButtonRelease, c.to, Qt::LeftButton, Qt::NoButton);
        EXPECT_NE(display(), before);
        // Released: the ordinary cursor, and the line tells where the pointer is.
        EXPECT_EQ(w_->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(status_.startsWith(QStringLiteral("赤径:"))) << status_.toStdString();

        // The sky point under the press is now under the release point:
        // within two pixels at this field of view.
        const auto [azimuth, altitude] = skyAt(c.to);
        // The projection maps 90° onto 8191.75 divided by the divisor pixels; a divisor of 40,
        // say, would give 90 / 204.8 ≈ 0.44° per pixel.
        const double degreesPerPixel = 90 / (8191.75 / projection().divisor);
        // The azimuth difference is wrapped into ±180 and scaled by cos(altitude) to become an
        // angle on the sky; e.g. 2° of azimuth at altitude 60° is 1°.
        const double azimuthError = std::remainder(azimuth - pressedAzimuth, 360.0) *
                                    std::cos(radiansFromDegrees(altitude));
        EXPECT_LT(std::hypot(azimuthError, altitude - pressedAltitude), 2 * degreesPerPixel);
    }
}

// A click without motion keeps the stored view but still recomposes exactly one frame.
TEST_F(StarWinTest, PressAndReleaseWithoutMoveOnlyRedraws)
{
    setView("200", "40");
    const DisplaySettings before = display();
    composed_ = 0;
    send(QEvent::MouseButtonPress, {123, 456}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {123, 456}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(display(), before);
    EXPECT_EQ(composed_, 1);
}

TEST_F(StarWinTest, DoubleClickRecentresWithTheHorizonRule)
{
    const QString question = QStringLiteral("クイックされた位置は地平線以下です．\n地平線をラインモードで表示しますか ？");
    struct Case {
        const char *name;
        int horizonAuto, horizonPaint;
        QPoint at;
        QMessageBox::StandardButton answer;
        bool asked;
        int paintAfter;
        bool recentred;
    };
    // With the view at azimuth 180, altitude 0, below lies under the horizon and above over it;
    // the assertion in the loop checks this for each case.
    const QPoint below{430, 520}, above{370, 80};
    // As traced by the table: below with automatic mode switches the fill to a line silently;
    // without it, a filled horizon prompts, where No keeps the fill and the view and Yes switches
    // and recentres; an existing line needs no question; above with automatic mode turns the fill
    // on.
    for (const Case &c : {Case{"below, automatic", 1, 1, below, QMessageBox::Yes, false, 0, true},
                          Case{"below, asked, no", 0, 1, below, QMessageBox::No, true, 1, false},
                          Case{"below, asked, yes", 0, 1, below, QMessageBox::Yes, true, 0, true},
                          Case{"below, already a line", 0, 0, below, QMessageBox::No, false, 0, true},
                          Case{"above, automatic fill", 1, 0, above, QMessageBox::No, false, 1, true}}) {
        SCOPED_TRACE(c.name);
        setView("180", "0");
        settings().view.horizonAuto = c.horizonAuto;
        settings().view.horizonPaint = c.horizonPaint;
        const DisplaySettings before = display();
        const auto [azimuth, altitude] = skyAt(c.at);
        ASSERT_EQ(altitude < 0, c.at == below);
        answer_ = c.answer;
        // Cleared so only this double click's boxes are counted.
        MessageBoxes::recorded().clear();

        QTest::mouseDClick(w_.get(), Qt::LeftButton, {}, c.at);

        ASSERT_EQ(MessageBoxes::recorded().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const ShownBox &box = MessageBoxes::recorded().front();
            EXPECT_EQ(box.text, question);
            EXPECT_EQ(box.caption, QStringLiteral("確認"));
            EXPECT_EQ(box.icon, MessageIcon::Question);
            EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
        }
        EXPECT_EQ(settings().view.horizonPaint, c.paintAfter);
        if (c.recentred) {
            // Expected centre is floored, not truncated: altitude -3.25 gives "-4" and floor(0.75
            // × 60) = "45", and the scale stays "7".
            const double azimuthFloor = std::floor(azimuth), altitudeFloor = std::floor(altitude);
            const DisplaySettings expected{
                std::to_string(static_cast<int>(azimuthFloor)),
                std::to_string(static_cast<int>(std::floor((azimuth - azimuthFloor) * 60))),
                std::to_string(static_cast<int>(altitudeFloor)),
                std::to_string(static_cast<int>(std::floor((altitude - altitudeFloor) * 60))), "7"};
            EXPECT_EQ(display(), expected);
        } else {
            EXPECT_EQ(display(), before);
        }
    }
}

TEST_F(StarWinTest, PointerShowsItsDirectionAndPicksOnlyWithTheInformationWindow)
{
    const int sirius = starIndex(kSiriusYb);
    ASSERT_GE(sirius, 0);
    const UnitVec16 dir = w_->model().catalogue.stars()[static_cast<std::size_t>(sirius)].dir;
    centreOn(dir, "3");
    const std::optional<QPoint> at = projected(dir);
    ASSERT_TRUE(at);
    // The pictures have device pixels: the marker's area at the window's pixel ratio.
    const qreal ratio = w_->devicePixelRatioF();
    // 12 by 12 logical pixels starting 5 left of and above the star, scaled to device pixels.
    const QRect markerArea(QPoint(at->x() - 5, at->y() - 5) * ratio, QSize(12, 12) * ratio);
    // Counts pixels where the on-screen widget differs from the bare picture in that area; a
    // marker painted over the picture shows up as differences.
    auto markerPixels = [&] {
        const QImage shown = w_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = w_->picture().convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        for (int y = markerArea.top(); y <= markerArea.bottom(); ++y)
            for (int x = markerArea.left(); x <= markerArea.right(); ++x)
                differing += shown.pixel(x, y) != picture.pixel(x, y);
        return differing;
    };

    // Hidden information window: the status line only, no marker.
    hover(*at);
    EXPECT_TRUE(status_.contains(QStringLiteral("赤緯:-16ﾟ"))) << status_.toStdString();
    // Fixes the column widths: three-wide degrees with two-digit minutes, hours and minutes in
    // parentheses, a signed declination, a compass direction and a seven-wide altitude, ending in
    // two spaces.
    const QRegularExpression line(QStringLiteral(
        "^赤径:[ 0-9]{3}ﾟ[0-9]{2}'\\( [ 0-9]{2}h[ 0-9.]{4}m \\) 赤緯:[ +\\-0-9]{3}ﾟ[0-9]{2}' [SN][ 0-9.]{4}ﾟ[EW] "
        "[ +\\-0-9.]{7}ﾟ  $"));
    EXPECT_TRUE(line.match(status_).hasMatch()) << status_.toStdString();
    EXPECT_EQ(markerPixels(), 0);

    // Opening the information window turns picking on.
    w_->command(7);
    QLineEdit *first = w_->infoWindow()->findChild<QLineEdit *>("id101");
    QLineEdit *second = w_->infoWindow()->findChild<QLineEdit *>("id102");
    // One pixel off the star, so an exact hit is not required.
    hover(*at + QPoint(1, 0));
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("YBNo. 2491   "))) << first->text().toStdString();
    EXPECT_TRUE(first->text().endsWith(QStringLiteral(" 等星")));
    EXPECT_EQ(second->text(), QStringLiteral("   α   CMa"));
    EXPECT_GT(markerPixels(), 0);

    // No star is bright enough: the nearest nebula or cluster, here M42.
    const UnitVec16 m42 = w_->model().catalogue.deepSky()[41].dir;
    settings().view.starBright = "-2";
    centreOn(m42, "3");
    const std::optional<QPoint> nebula = projected(m42);
    ASSERT_TRUE(nebula);
    hover(*nebula);
    EXPECT_EQ(first->text(), QStringLiteral("type:4 NGC/IC:NGC 1976"));
    EXPECT_EQ(second->text(), QStringLiteral("M42 オリオン大星雲"));
}

TEST_F(StarWinTest, PickingTakesWhatIsSeenNearThePointerBodiesFirst)
{
    w_->command(7);
    QLineEdit *first = w_->infoWindow()->findChild<QLineEdit *>("id101");
    QLineEdit *second = w_->infoWindow()->findChild<QLineEdit *>("id102");
    ASSERT_TRUE(first && second);
    // Solar-body directions go through ProjectEquatorial rather than the catalogue projection used
    // by projected().
    const auto bodyPoint = [&](std::size_t record) -> std::optional<QPoint> {
        const UnitVec16 dir = w_->model().catalogue.solarBodies()[record].dir;
        int x = 0, y = 0;
        if (projection().ProjectEquatorial(dir.x, dir.y, dir.z, x, y) != kProjected)
            return std::nullopt;
        return QPoint(x, y);
    };

    // Saturn among the faint stars, and the Moon: each with its own text.
    settings().view.horizonPaint = 0;
    settings().view.horizonAuto = 0;
    struct Body {
        std::size_t record;
        const char *name;
        std::vector<const char *> pieces;
    };
    // Record 7 and record 1, each with the name its text starts with and the pieces it must
    // contain; the Moon's text has more pieces than Saturn's.
    for (const Body &body : {Body{7, "土星", {"距離 ", " AU"}}, Body{1, "月", {"距離 ", " km", "月齢 ", "輝面 "}}}) {
        SCOPED_TRACE(body.name);
        centreOn(w_->model().catalogue.solarBodies()[body.record].dir, "3");
        const std::optional<QPoint> at = bodyPoint(body.record);
        ASSERT_TRUE(at);
        hover(*at + QPoint(1, 1));
        EXPECT_TRUE(first->text().startsWith(QString::fromUtf8(body.name) + "  ")) << first->text().toStdString();
        for (const char *piece : body.pieces)
            EXPECT_TRUE(first->text().contains(QString::fromUtf8(piece))) << first->text().toStdString();
        const QRegularExpression position(QStringLiteral("^赤経 [ 0-9]{2}h[0-9]{2}\\.[0-9]m  赤緯 [+-][ 0-9]{2}ﾟ[0-9]{2}'$"));
        EXPECT_TRUE(position.match(second->text()).hasMatch()) << second->text().toStdString();
    }

    // Only the brightest stars shown: beside Sirius, in empty sky, nothing is
    // picked; a few pixels from it, Sirius is.
    settings().view.starBright = "1";
    const int sirius = starIndex(kSiriusYb);
    const UnitVec16 siriusDir = w_->model().catalogue.stars()[static_cast<std::size_t>(sirius)].dir;
    centreOn(siriusDir, "3");
    const std::optional<QPoint> siriusAt = projected(siriusDir);
    ASSERT_TRUE(siriusAt);
    // 40 pixels right of Sirius is empty sky at this limit and must clear the text; 3 right and 2
    // down must still pick it.
    hover(*siriusAt + QPoint(40, 0));
    EXPECT_TRUE(first->text().isEmpty()) << first->text().toStdString();
    hover(*siriusAt + QPoint(3, 2));
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("YBNo. 2491"))) << first->text().toStdString();

    // A bright star under the filled ground is not picked; with the horizon
    // drawn as a line it is.
    settings().view.starBright = "3";
    setView("0", "0", "7");
    std::optional<QPoint> below;
    const auto stars = w_->model().catalogue.stars();
    // Takes the first star with mag10 of 20 or less, projected at least 20 pixels inside the
    // edges, whose horizontal z is under -1500 of 32767, about 2.6° below the horizon.
    for (const StarRecord &star : stars) {
        const std::optional<QPoint> p = projected(star.dir);
        if (star.mag10 > 20 || !p || !QRect(20, 20, 760, 560).contains(*p))
            continue;
        const FixedVec date = projection().PrecessToDate(star.dir.x, star.dir.y, star.dir.z);
        if (projection().EquatorialToHorizontal(date.x, date.y, date.z).z < -1500) {
            below = p;
            break;
        }
    }
    ASSERT_TRUE(below);
    // Filled first, then the line; the hover moves by paint pixels so the two passes point at
    // different positions.
    for (const int paint : {1, 0}) {
        SCOPED_TRACE(paint);
        settings().view.horizonPaint = paint;
        skyUpdate();
        hover(*below + QPoint(paint, 0));
        EXPECT_EQ(first->text().startsWith(QStringLiteral("YBNo.")), paint == 0) << first->text().toStdString();
    }
}

// The table covers the compass direction measured from south (100 gives N80.0ﾟE, 200 gives
// N20.0ﾟW), padded signed altitudes, and rounding that carries into the next unit.
TEST(SkyPointerText, Formats)
{
    struct Case {
        std::function<QString(double)> format;
        double value;
        const char *expected;
    };
    const auto ra = rightAscensionText, dec = declinationText, dir = directionText, alt = altitudeText;
    for (const Case &c : {Case{dir, 30, "S30.0ﾟE"}, Case{dir, 0, "S 0.0ﾟE"}, Case{dir, 100, "N80.0ﾟE"},
                          Case{dir, 200, "N20.0ﾟW"}, Case{dir, 300, "S60.0ﾟW"}, Case{alt, 12.34, "  +12.3ﾟ  "},
                          Case{alt, -5, "   -5.0ﾟ  "}, Case{ra, 97.5, "赤径: 97ﾟ30'(  6h30.0m )"},
                          Case{ra, 0.25, "赤径:  0ﾟ15'(  0h 1.0m )"},
                          Case{ra, 359.9999, "赤径:  0ﾟ00'(  0h 0.0m )"},  // no 360ﾟ, no 60.0m
                          Case{ra, 299.995, "赤径:300ﾟ00'( 20h 0.0m )"},
                          Case{dec, -16.7166667, "赤緯:-16ﾟ43'"}, Case{dec, 12.25, "赤緯:+12ﾟ15'"},
                          Case{dec, -0.5, "赤緯: -0ﾟ30'"}, Case{dec, 45.9999, "赤緯:+46ﾟ00'"},
                          Case{dec, 5, "赤緯: +5ﾟ00'"}}) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.format(c.value), QString::fromUtf8(c.expected));
    }
    // The vector (0, 32767, 0) gives right ascension 90° and declination 0°, while 100 and 12.34
    // become the direction N80.0ﾟE and the altitude.
    EXPECT_EQ(pointerStatusText(100, 12.34, {0, 32767, 0}),
              QStringLiteral("赤径: 90ﾟ00'(  6h 0.0m ) 赤緯: +0ﾟ00' N80.0ﾟE   +12.3ﾟ  "));
}

TEST_F(StarWinTest, ContextMenuItemsAndConstellationHelp)
{
    auto texts = [](QMenu &menu) {
        std::vector<std::pair<QString, bool>> items;
        for (QAction *action : menu.actions())
            if (!action->isSeparator())
                items.emplace_back(action->text(), action->isEnabled());
        return items;
    };
    fs::remove("SEIZAHLP.HLP");  // without the constellation help file
    // At level 0 the zoom-in item has to appear disabled.
    display().scale = "0";
    skyUpdate();
    const std::vector<std::pair<QString, bool>> common = {
        {QStringLiteral("全画面表示(&F)"), true},
        {QStringLiteral("ズーム・イン(&I)"), false},  // already at level 0
        {QStringLiteral("ズーム・アウト(&O)"), true},
        {QStringLiteral("シミュレート時刻の設定(&T)..."), true},
        {QStringLiteral("連続運転(&A)..."), true},
        {QStringLiteral("画面表示の設定(&D)..."), true},
    };
    EXPECT_EQ(texts(*w_->buildContextMenu({400, 300})), common);

    // With the constellation help file: the constellation nearest the point.
    std::ofstream("SEIZAHLP.HLP") << "help";
    // The help context requested is this constellation index plus one.
    const int orion = 59;
    centreOn(w_->model().catalogue.constellations()[orion].labelDir, "5");
    auto menu = w_->buildContextMenu({400, 300});
    auto items = texts(*menu);
    ASSERT_EQ(items.size(), common.size() + 1);
    EXPECT_EQ(items.front(), std::make_pair(QStringLiteral("星座解説 『 オリオン座 』"), true));
    // Triggering the first item must emit the help request with the file and the context.
    menu->actions().front()->trigger();
    ASSERT_TRUE(help_);
    EXPECT_EQ(*help_, std::make_pair(QStringLiteral("SEIZAHLP.HLP"), orion + 1));

    // The items run the commands.
    menu->actions().at(4)->trigger();  // ズーム・イン after the help item, its separator, full screen, separator
    // Zoom in from level 5, set by centreOn, gives 4.
    EXPECT_EQ(display().scale, "4");

    // Command 99 asks for the main help file at context 0.
    w_->command(99);
    EXPECT_EQ(*help_, std::make_pair(QStringLiteral("VORU.HLP"), 0));
}

TEST_F(StarWinTest, SavedBitmapReadsBackAsThePicture)
{
    const QString path = QString::fromStdString((dir_ / "sky.BMP").string());
    ASSERT_TRUE(w_->saveBitmap(path));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "bmp");
    const QImage saved = reader.read();
    // The picture as the screen shows it, at its device pixels.
    ASSERT_EQ(saved.size(), w_->size() * w_->devicePixelRatioF());
    ASSERT_EQ(saved.size(), w_->picture().size());
    // Only the low 24 bits, the colour channels, are compared.
    for (const QPoint p : {QPoint(0, 0), QPoint(400, 300), QPoint(799, 599), QPoint(123, 456)})
        EXPECT_EQ(saved.pixel(p) & 0xFFFFFF, w_->picture().pixel(p) & 0xFFFFFF);

    // A missing directory makes saving return false, and the directory is not created.
    EXPECT_FALSE(w_->saveBitmap(QString::fromStdString((dir_ / "no-such-dir" / "x.BMP").string())));
    EXPECT_FALSE(fs::exists(dir_ / "no-such-dir"));
}

TEST_F(StarWinTest, SiderealTimeBox)
{
    // 2000/1/1 21:00 at Saga (UT+9, 130°18' E) is J2000.0 itself.
    settings().time = {"2000", "1", "1", "21", "0"};
    w_->command(124);
    ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
    const ShownBox &box = MessageBoxes::recorded().front();
    EXPECT_EQ(box.caption, QStringLiteral("θ,Tu,Tjの表示"));
    // Three fixed-width fields of 15 characters, captured for numeric checks of θ, Tu and Tj.
    const QRegularExpression format(QStringLiteral(
        "^θ: ([ 0-9.-]{15}) \\(地方恒星時\\)\nTu: ([ 0-9.-]{15}) \\(2000/1/1を基準に36525で割った数値\\)\n"
        "Tj: ([ 0-9.-]{15})\n\n$"));
    const QRegularExpressionMatch match = format.match(box.text);
    ASSERT_TRUE(match.hasMatch()) << box.text.toStdString();
    // GMST at J2000.0 is 280.46062°; plus the longitude 130.3°.
    EXPECT_NEAR(std::remainder(match.captured(1).toDouble() - (280.46062 + 130.3), 360.0), 0, 0.002);
    EXPECT_NEAR(match.captured(2).toDouble(), 0, 1e-7);
    EXPECT_DOUBLE_EQ(match.captured(3).toDouble(), 2451544.5);
}

TEST_F(StarWinTest, FullScreenTogglesAndIsChecked)
{
    // Assumes the view starts windowed, so the first press turns full screen on and the second
    // turns it off.
    for (bool on : {true, false}) {
        w_->command(55530);
        EXPECT_EQ(w_->commandChecked(55530), on);
        EXPECT_EQ(w_->window()->isFullScreen(), on);
    }
}

TEST_F(StarWinTest, SettingsAreWrittenWhenTheViewIsDestroyed)
{
    // No settings file exists before destruction, so what is read afterwards comes from the
    // destructor's write.
    EXPECT_FALSE(fs::exists("VORU.INI"));
    display().scale = "7";
    // Zooming in from 7 makes the scale 6, the value expected on disk.
    w_->command(1);
    w_->command(126);
    const int bayerLabels = settings().view.starName1;
    w_.reset();
    EXPECT_EQ(iniValue("DISPLAY", "Scale"), "6");
    EXPECT_EQ(iniValue("SETTING", "Starname1"), std::to_string(bayerLabels));
}


// The suite runs a second time under QT_SCALE_FACTOR=2 (tests/CMakeLists.txt):
// there the picture has twice the pixels each way and is painted one to
// one, with the stars where the finer view puts them, while the mouse keeps
// working on the logical view (the other tests of the suite).
TEST_F(StarWinTest, PictureHasTheScreensDevicePixelsPaintedOneToOne)
{
    // The expected ratio is the scale factor from the environment, or 1 when it is unset.
    const double asked =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    const qreal ratio = w_->devicePixelRatioF();
    EXPECT_DOUBLE_EQ(ratio, asked);
    const int sirius = starIndex(kSiriusYb);
    ASSERT_GE(sirius, 0);
    const UnitVec16 dir = w_->model().catalogue.stars()[static_cast<std::size_t>(sirius)].dir;
    settings().view.seizaLine1 = 0;  // the figure's line would run over the star
    centreOn(dir, "3");

    const QImage picture = w_->picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture.size(), QSize(800, 600) * ratio);
    EXPECT_DOUBLE_EQ(w_->picture().devicePixelRatio(), ratio);
    const QImage shown = w_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), picture.size());
    // Every pixel of the widget grab must equal the picture, so the picture is painted without
    // scaling.
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            differing += shown.pixel(x, y) != picture.pixel(x, y);
    EXPECT_EQ(differing, 0);

    const std::optional<QPoint> at = projected(dir);
    ASSERT_TRUE(at);
    int x = 0, y = 0;
    // Projected at the device pixel ratio, the star must land within ratio + 1 pixels of its
    // logical point scaled up; e.g. at ratio 2, logical (400, 300) expects about (800, 600) ± 3.
    ASSERT_EQ(projection().atPixelRatio(ratio).ProjectCatalogue(dir.x, dir.y, dir.z, x, y), kProjected);
    EXPECT_NEAR(x, at->x() * ratio, ratio + 1);
    EXPECT_NEAR(y, at->y() * ratio, ratio + 1);
    // The brightest look: a block in the first colour of the star's row.
    const StarRecord &star = w_->model().catalogue.stars()[static_cast<std::size_t>(sirius)];
    // The palette colour carries no alpha, so opaque alpha is added before comparing with RGB32
    // pixels.
    const QRgb colour = 0xFF000000u | w_->model().palette.color(starColorIndex(star.colorClass, 0));
    EXPECT_EQ(picture.pixel(x, y), colour) << "Sirius is drawn there";
    // 30 logical pixels to the right, scaled to device pixels, must not have the star's colour.
    EXPECT_NE(picture.pixel(x + qRound(30 * ratio), y), colour) << "and not beside it";
}

}  // namespace
