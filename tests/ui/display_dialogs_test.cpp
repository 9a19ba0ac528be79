// The display dialogs over a real sky view: the display settings with their
// switch dependencies and name limit, the view direction and field, the
// colours; their shared "更新" pattern; and what the sky view does after OK.
#include "catalogue/Profile.h"
#include "catalogue/ViewSettingFields.h"
#include "common/Commands.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/TStarWin.h"
#include "tools/DisplayDialogs.h"
#include "tools/SpinButtons.h"
#include "tools/TColEdit.h"
#include "tools/TDisplayDlg.h"
#include "tools/TSample.h"
#include "tools/TSettingDlg.h"
#include "ShippedWorkDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace fs = std::filesystem;
using namespace nocturva;

namespace {

// Counts only UM_SKYUPDATE messages reaching the sky view and lets every event through.
class SkyUpdateCounter : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == SkyMessageEvent::eventType() &&
            static_cast<SkyMessageEvent *>(event)->message() == UM_SKYUPDATE)
            ++count;
        return false;
    }
    int count = 0;
};

// Runs `act` on the next modal window once the event loop of an exec() is
// running.
void whenModal(std::function<void(QWidget *)> act)
{
    // A zero-time single shot runs only when an event loop next turns. When a modal exec() has
    // started, that is the dialog's own loop, so the active modal widget is the dialog just
    // opened. Call this before the code that opens the modal window.
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        act(w);
    });
}

// The colour dialog, when it opens, is given a colour and confirmed (or
// cancelled); `initial` receives the colour it opened with.
void answerColorDialog(std::optional<QColor> choose, QColor *initial = nullptr,
                       std::function<void(QColorDialog &)> more = {})
{
    // Everything is captured by value, including the pointer in initial, so the caller's QColor
    // must still exist when the colour dialog opens.
    whenModal([=](QWidget *w) {
        auto *dialog = qobject_cast<QColorDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        if (initial)
            *initial = dialog->currentColor();
        // more runs before the choice, so it can read or set the dialog's custom colours while the
        // dialog is open.
        if (more)
            more(*dialog);
        if (choose) {
            dialog->setCurrentColor(*choose);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

RgbValue rgbValue(const QColor &c)
{
    // Keeps the low 24 bits and drops alpha, to compare with palette entries.
    return static_cast<RgbValue>(c.rgb() & 0xFFFFFFu);
}

// Each test gets a fresh "disp" work directory, a shown sky view with an update counter, and a
// Profile on VORU.INI for the dialogs.
class DisplayDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workDir_.emplace("disp");
        // Hook run after the directory exists and before the window loads its data;
        // WithoutBoundariesTest removes a file here.
        prepareWorkDir(workDir_->path());
        MessageBoxes::setAutomaticAnswer([](const ShownBox &) { return QMessageBox::Ok; });
        // Clears state that TColEdit keeps across dialogs, such as the last item chosen and the
        // custom colours.
        TColEdit::resetForNewRun();
        w_ = std::make_unique<TStarWin>();
        w_->resize(640, 480);
        int code = 0;
        ASSERT_TRUE(w_->setUp(&code));
        settings().time = {"2026", "1", "15", "21", "0"};
        w_->show();
        w_->installEventFilter(&updates_);
        // Created after setUp. Dialogs read and write their places through it.
        profile_ = std::make_unique<Profile>("VORU.INI");
    }
    void TearDown() override
    {
        // The profile goes first, then the window, then the automatic answer and the directory.
        profile_.reset();
        w_.reset();
        MessageBoxes::setAutomaticAnswer(nullptr);
        workDir_.reset();
    }
    virtual void prepareWorkDir(const fs::path &) {}

    Settings &settings() { return w_->model().settings; }
    SkyModel &model() { return w_->model(); }

    template <class T = QWidget>
    static T *control(QWidget *dialog, int id)
    {
        // Controls are found by object name "id" plus the number. A missing one is reported with
        // its number and gives null.
        auto *c = dialog->findChild<T *>(QStringLiteral("id%1").arg(id));
        EXPECT_NE(c, nullptr) << id;
        return c;
    }
    static void click(QWidget *dialog, int id)
    {
        if (auto *b = control<QPushButton>(dialog, id))
            b->click();
    }
    // The three buttons of the apply pattern: 更新 enabled, OK text, cancel enabled.
    static void expectButtons(QWidget *dialog, bool update, const char *ok, bool cancel)
    {
        // After an update the dialog disables 更新 and cancel and renames OK to 閉じる. Any later
        // change restores 更新, OK and cancel.
        EXPECT_EQ(control<QPushButton>(dialog, 150)->isEnabled(), update);
        EXPECT_EQ(control<QPushButton>(dialog, 1)->text(), QString::fromUtf8(ok));
        EXPECT_EQ(control<QPushButton>(dialog, 2)->isEnabled(), cancel);
    }

    std::optional<test::ShippedWorkDir> workDir_;
    std::unique_ptr<TStarWin> w_;
    std::unique_ptr<Profile> profile_;
    SkyUpdateCounter updates_;
};

// ---- Display settings ----------------------------------------------------------

// Every field shows its value and is written back from its control, a
// disabled box included.
TEST_F(DisplayDialogsTest, SettingDialogTransfersEveryField)
{
    // Flags are set in the pattern 1, 0, 0, 1, 0, 0… in field order, so both states appear and
    // every one can be checked for inversion.
    ViewSettings &view = settings().view;
    int n = 0;
    for (const ViewSettingField &f : viewSettingFields())
        if (f.flag)
            view.*f.flag = (n++ % 3 == 0) ? 1 : 0;
    view.starBright = "5.5";
    view.centerRadius = "2.5";
    // A copy is taken so the checks can show that nothing is applied before OK and that every flag
    // is inverted after it.
    const ViewSettings before = view;

    TSettingDlg dialog(*profile_, model(), w_.get(), w_.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("画面表示の設定"));
    for (const ViewSettingField &f : viewSettingFields()) {
        SCOPED_TRACE(f.controlId);
        if (f.flag) {
            auto *box = control<QCheckBox>(&dialog, f.controlId);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString::fromUtf8(f.label));
            EXPECT_EQ(box->isChecked(), view.*f.flag == 1);
            // Every box is toggled, disabled ones included, and OK must still write each one back.
            box->setChecked(!box->isChecked());
        }
    }
    EXPECT_EQ(control<QLineEdit>(&dialog, 103)->text(), "5.5");
    EXPECT_EQ(control<QLineEdit>(&dialog, 136)->text(), "2.5");
    control<QLineEdit>(&dialog, 103)->setText("4");
    control<QLineEdit>(&dialog, 136)->setText("10");
    EXPECT_EQ(view, before);  // nothing applied before OK
    click(&dialog, 1);

    for (const ViewSettingField &f : viewSettingFields())
        if (f.flag) {
            // Each flag must end as the opposite of its start.
            EXPECT_EQ(view.*f.flag, before.*f.flag == 1 ? 0 : 1) << f.controlId;
        }
    EXPECT_EQ(view.starBright, "4");
    EXPECT_EQ(view.centerRadius, "10");
}

// Unchecking 地平線 disables its fill, daylight and direction labels but
// leaves their checks and what is saved; 自動切り替え stays enabled.
TEST_F(DisplayDialogsTest, HorizonOffDisablesItsDependantsKeepingTheirValues)
{
    ViewSettings &view = settings().view;
    view.horizon = 1;
    view.horizonPaint = 1;
    view.earthLight = 0;
    view.direction = 1;
    TSettingDlg dialog(*profile_, model(), w_.get(), w_.get());
    dialog.show();
    // 115, 116 and 126 depend on 125; 123 must stay enabled whatever 125 is.
    for (int id : {115, 116, 126, 123})
        EXPECT_TRUE(control(&dialog, id)->isEnabled()) << id;
    // Unchecking 125 disables the three but leaves their check states as they were.
    control<QCheckBox>(&dialog, 125)->setChecked(false);
    for (int id : {115, 116, 126})
        EXPECT_FALSE(control(&dialog, id)->isEnabled()) << id;
    EXPECT_TRUE(control(&dialog, 123)->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(&dialog, 115)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(&dialog, 116)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(&dialog, 126)->isChecked());
    click(&dialog, 1);
    EXPECT_EQ(view.horizon, 0);
    EXPECT_EQ(view.horizonPaint, 1);
    EXPECT_EQ(view.earthLight, 0);
    EXPECT_EQ(view.direction, 1);

    // Saving writes the dependants' values unchanged even though their boxes were disabled.
    saveSettings(settings(), *profile_);
    EXPECT_EQ(test::ShippedWorkDir::iniValue("SETTING", "Horizonpaint"), "1");
    EXPECT_EQ(test::ShippedWorkDir::iniValue("SETTING", "Direction"), "1");
    EXPECT_EQ(test::ShippedWorkDir::iniValue("SETTING", "Horizon"), "0");

    // Opened again with the horizon off, the three start disabled.
    TSettingDlg again(*profile_, model(), w_.get(), w_.get());
    again.show();
    for (int id : {115, 116, 126})
        EXPECT_FALSE(control(&again, id)->isEnabled()) << id;
}

// The other switches, each turned off and on again in the dialog.
TEST_F(DisplayDialogsTest, EachMasterSwitchCarriesItsDependants)
{
    struct Case {
        std::vector<int> masters;
        std::vector<int> dependants;
    };
    // Each entry lists the master boxes and the controls that depend on them. For 102 and 130, the
    // dependants stay enabled after only 102 is cleared and go when 130 is cleared too. Checking
    // 130 alone brings them back.
    const Case cases[] = {
        {{121}, {122, 124}},
        {{118}, {119}},
        {{102, 130}, {131, 132, 143}},
        {{135}, {136, 137}},
    };
    // All flags are set on so every dependant starts enabled.
    for (const ViewSettingField &f : viewSettingFields())
        if (f.flag)
            settings().view.*f.flag = 1;
    TSettingDlg dialog(*profile_, model(), w_.get(), w_.get());
    dialog.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.masters.front());
        // Before each master is cleared, the dependants must still be enabled.
        for (std::size_t i = 0; i < c.masters.size(); ++i) {
            for (int id : c.dependants)
                EXPECT_TRUE(control(&dialog, id)->isEnabled()) << id;
            control<QCheckBox>(&dialog, c.masters[i])->setChecked(false);
        }
        for (int id : c.dependants)
            EXPECT_FALSE(control(&dialog, id)->isEnabled()) << id;
        // Only the last master cleared is checked again.
        control<QCheckBox>(&dialog, c.masters.back())->setChecked(true);
        for (int id : c.dependants)
            EXPECT_TRUE(control(&dialog, id)->isEnabled()) << id;
    }
}

TEST_F(DisplayDialogsTest, MagnitudeSpinStaysWithinMinusThreeAndSeven)
{
    TSettingDlg dialog(*profile_, model(), w_.get(), w_.get());
    dialog.show();
    auto *edit = control<QLineEdit>(&dialog, 103);
    auto *spin = control<SpinButtons>(&dialog, 134);
    ASSERT_NE(spin, nullptr);
    // The spin's range is −3 to 7.
    EXPECT_EQ(spin->minimum(), -3);
    EXPECT_EQ(spin->maximum(), 7);
    edit->setText("7");
    spin->stepUp();
    EXPECT_EQ(edit->text(), "7");
    edit->setText("-3");
    spin->stepDown();
    EXPECT_EQ(edit->text(), "-3");
    spin->stepUp();
    EXPECT_EQ(edit->text(), "-2");

    // Typed text stays a number of sensible size, for the limit and the radius.
    for (int id : {103, 136}) {
        auto *typed = control<QLineEdit>(&dialog, id);
        typed->clear();
        // The edit takes at most three digits before the point and refuses letters. So
        // "12345x.5e9" keeps 1, 2, 3, refuses 4, 5, x, keeps . and 5, refuses e, keeps 9, giving
        // "123.59".
        QTest::keyClicks(typed, "12345x.5e9");
        EXPECT_EQ(typed->text(), "123.59") << id;
    }
}

// The apply pattern, as every settings dialog shares it.
TEST_F(DisplayDialogsTest, SettingDialogUpdateAppliesAndChangeRevertsTheButtons)
{
    ViewSettings &view = settings().view;
    view.seizaOutline = 0;
    TSettingDlg dialog(*profile_, model(), w_.get(), w_.get());
    dialog.show();
    expectButtons(&dialog, false, "OK", true);

    // Checking 145 enables 更新 but does not touch the settings.
    control<QCheckBox>(&dialog, 145)->setChecked(true);
    expectButtons(&dialog, true, "OK", true);
    EXPECT_EQ(view.seizaOutline, 0);

    updates_.count = 0;
    // 更新 applies, posts one sky update, and switches to the applied button state.
    click(&dialog, 150);
    EXPECT_EQ(view.seizaOutline, 1);
    expectButtons(&dialog, false, "閉じる", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(updates_.count, 1);

    // Any change: 更新 again, OK back, cancel enabled.
    control<QLineEdit>(&dialog, 103)->setText("3");
    expectButtons(&dialog, true, "OK", true);
    control<QCheckBox>(&dialog, 142)->setChecked(!control<QCheckBox>(&dialog, 142)->isChecked());
    expectButtons(&dialog, true, "OK", true);
    // Cancel keeps what 更新 applied and drops the rest.
    const std::string starBright = view.starBright;
    click(&dialog, 2);
    EXPECT_EQ(view.seizaOutline, 1);
    EXPECT_EQ(view.starBright, starBright);
    QCoreApplication::processEvents();
    // Cancel posts no update of its own; the count stays at the one from 更新.
    EXPECT_EQ(updates_.count, 1);
}

// The shipped data has the boundaries but no pictures.
TEST_F(DisplayDialogsTest, PictureBoxDisabledWithoutItsDrawing)
{
    // Preconditions on the shipped data: boundaries present, pictures absent.
    ASSERT_FALSE(model().catalogue.constellationBoundaries().points.empty());
    ASSERT_TRUE(model().catalogue.constellationPictures().points.empty());
    settings().view.seizaPic = 1;
    TSettingDlg dialog(*profile_, model(), w_.get(), w_.get());
    dialog.show();
    // 145 is enabled because boundaries exist; 146 is disabled because no picture data loaded.
    EXPECT_TRUE(control(&dialog, 145)->isEnabled());
    EXPECT_FALSE(control(&dialog, 146)->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(&dialog, 146)->isChecked());  // kept, and written back as it is
    click(&dialog, 1);
    EXPECT_EQ(settings().view.seizaPic, 1);
}

class WithoutBoundariesTest : public DisplayDialogsTest {
protected:
    // Removed before the window loads its catalogue. u8path keeps the non-ASCII file name intact.
    void prepareWorkDir(const fs::path &dir) override { fs::remove(dir / fs::u8path("星座の境界線.ULP")); }
};

TEST_F(WithoutBoundariesTest, BoundaryBoxDisabled)
{
    ASSERT_TRUE(model().catalogue.constellationBoundaries().points.empty());
    TSettingDlg dialog(*profile_, model(), w_.get(), w_.get());
    dialog.show();
    EXPECT_FALSE(control(&dialog, 145)->isEnabled());
    // Other switches do not enable it again.
    control<QCheckBox>(&dialog, 114)->toggle();
    EXPECT_FALSE(control(&dialog, 145)->isEnabled());
}

// "（限定しない）" and the 88 constellations; the choice reaches the sky view
// on 更新 and OK, not on cancel, and is shown again at the next opening.
TEST_F(DisplayDialogsTest, NameLimitListAndItsChoiceForTheRun)
{
    settings().view.starName1 = 1;
    // Index 0 means no limit, so the model starts unlimited.
    EXPECT_EQ(model().labelConstellation, 0);
    {
        TSettingDlg dialog(*profile_, model(), w_.get(), w_.get());
        dialog.show();
        auto *list = control<QComboBox>(&dialog, 132);
        // Index 0 plus the 88 constellation names, in the order of the model's resources.
        ASSERT_EQ(list->count(), 89);
        EXPECT_EQ(list->itemText(0), QStringLiteral("（限定しない）"));
        EXPECT_EQ(list->itemText(1), model().resources.constellationJapanese.front());
        EXPECT_EQ(list->itemText(88), model().resources.constellationJapanese.back());
        EXPECT_EQ(list->currentIndex(), 0);
        list->setCurrentIndex(20);
        expectButtons(&dialog, true, "OK", true);
        click(&dialog, 150);
        // The list index is stored as it is: 20 becomes 20.
        EXPECT_EQ(model().labelConstellation, 20);
        list->setCurrentIndex(30);
        // Cancel after choosing 30 keeps the 20 applied by 更新.
        click(&dialog, 2);
        EXPECT_EQ(model().labelConstellation, 20);
    }
    TSettingDlg dialog(*profile_, model(), w_.get(), w_.get());
    dialog.show();
    // A new dialog opens at the run's value, which is read from the model.
    EXPECT_EQ(control<QComboBox>(&dialog, 132)->currentIndex(), 20);
    control<QComboBox>(&dialog, 132)->setCurrentIndex(5);
    click(&dialog, 1);
    EXPECT_EQ(model().labelConstellation, 5);
    // Not a setting of the file.
    saveSettings(settings(), *profile_);
    Settings reread;
    // Reading the saved file into fresh settings gives the same view, so the choice is kept only
    // in the model.
    loadSettings(reread, *profile_, settings().time);
    EXPECT_EQ(reread.view, settings().view);
}

// Star labels drawn with the name limit set to one constellation stand only
// beside that constellation's stars.
TEST_F(DisplayDialogsTest, NameLimitLimitsTheStarLabels)
{
    ViewSettings &view = settings().view;
    // All switches are cleared, then star names turned on, so star names are the only labels drawn
    // by the switches.
    for (const ViewSettingField &f : viewSettingFields())
        if (f.flag)
            view.*f.flag = 0;
    view.starName1 = 1;
    view.starBright = "6";
    // A level-9 view at altitude 45.
    settings().display = {"0", "0", "45", "0", "9"};
    // A colour no star has, for the labels.
    settings().color.entry(70) = {1, 254, 3};
    model().applyColors();
    constexpr QRgb kLabel = qRgb(1, 254, 3);
    applyDisplayChange(*w_);

    // Every star with a Bayer letter on screen, by constellation.
    const Projection &projection = model().projection;
    std::map<int, std::vector<QPoint>> labelled;
    for (const StarRecord &star : model().catalogue.stars()) {
        int x = 0, y = 0;
        // Only stars with a Bayer letter from 1 to 24 and mag10 at most 60 are kept. They must
        // also project to a point inside the 640×480 picture.
        if (star.bayer >= 1 && star.bayer <= 24 && star.mag10 <= 60 &&
            projection.ProjectCatalogue(star.dir.x, star.dir.y, star.dir.z, x, y) == kProjected &&
            x >= 0 && y >= 0 && x < 640 && y < 480)
            labelled[star.constellation].push_back({x, y});
    }
    int chosen = 0;
    // Picks the constellation with the most such stars; on a tie the earlier key in the map stays.
    for (const auto &[constellation, points] : labelled)
        if (chosen == 0 || points.size() > labelled[chosen].size())
            chosen = constellation;
    // At least five stars, so the limited picture has labels to find.
    ASSERT_GE(labelled[chosen].size(), 5u);

    // A label pixel not beside any star of the constellation.
    auto strayLabelPixels = [&](const QImage &image, int &labelPixels) {
        int stray = 0;
        labelPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFFu) != (kLabel & 0xFFFFFFu))
                    continue;
                ++labelPixels;
                const bool beside = std::any_of(labelled[chosen].begin(), labelled[chosen].end(), [&](QPoint p) {
                    return x >= p.x() && x <= p.x() + 40 && y >= p.y() && y <= p.y() + 24;
                });
                stray += beside ? 0 : 1;
            }
        return stray;
    };
    int all = 0;
    // Without a limit, labels of other constellations give stray pixels.
    EXPECT_GT(strayLabelPixels(w_->picture(), all), 0);  // labels of every constellation

    TSettingDlg dialog(*profile_, model(), w_.get(), w_.get());
    dialog.show();
    // The list index is used as the constellation number, with index 0 meaning no limit.
    control<QComboBox>(&dialog, 132)->setCurrentIndex(chosen);
    click(&dialog, 1);
    applyDisplayChange(*w_);
    int limited = 0;
    EXPECT_EQ(strayLabelPixels(w_->picture(), limited), 0);
    EXPECT_GT(limited, 0);
    // With the limit: no stray pixels, some label pixels, and fewer than before.
    EXPECT_LT(limited, all);
}

// The command of the menu, the tool bar and the context menu: OK switches
// the boundaries on and the sky view draws them at once.
TEST_F(DisplayDialogsTest, DisplayCommandOpensTheDialogAndOkRedraws)
{
    for (int id : {cmd::DisplayDialog, cmd::ViewDialog, cmd::ColorSettings})
        EXPECT_TRUE(w_->commandEnabled(id)) << id;
    settings().view.seizaOutline = 0;
    settings().display = {"0", "0", "45", "0", "8"};
    w_->redraw();
    // Copied, since the picture is redrawn in place.
    const QImage before = w_->picture().copy();
    int composed = 0;
    QObject::connect(w_.get(), &TStarWin::frameComposed, [&] { ++composed; });
    // Queued before the command because the command runs the dialog modally and returns only when
    // it closes.
    whenModal([&](QWidget *w) {
        ASSERT_NE(qobject_cast<TSettingDlg *>(w), nullptr);
        control<QCheckBox>(w, 145)->setChecked(true);
        click(w, 1);
    });
    w_->command(cmd::DisplayDialog);
    EXPECT_EQ(settings().view.seizaOutline, 1);
    EXPECT_GE(composed, 1);
    // At least one frame is composed and the picture differs, since the boundaries are now drawn.
    EXPECT_NE(w_->picture(), before);

    // Cancel: nothing changes and nothing is recomposed by the command.
    whenModal([&](QWidget *w) {
        control<QCheckBox>(w, 145)->setChecked(false);
        click(w, 2);
    });
    // The dialog is cancelled, so seizaOutline keeps the 1 set by the previous OK.
    w_->command(cmd::DisplayDialog);
    EXPECT_EQ(settings().view.seizaOutline, 1);
}

// ---- View direction and field ------------------------------------------------

TEST_F(DisplayDialogsTest, ViewDialogShowsTheViewAndSpinsWithinTheirRanges)
{
    settings().display = {"123", "45", "-10", "5", "3"};
    TDisplayDlg dialog(*profile_, settings().display, w_.get(), w_.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("観測方向・視野の設定"));
    struct Field {
        int edit, spin;
        const char *text;
        int minimum, maximum;
    };
    // Edits 104 to 107 with their spin ranges. The altitude edit shows −10 below its spin's
    // minimum 0, so the range does not alter the text shown. At each maximum a step up keeps the
    // maximum.
    for (const Field &f : {Field{104, 108, "123", 0, 359}, Field{105, 109, "45", 0, 59},
                           Field{106, 110, "-10", 0, 90}, Field{107, 111, "5", 0, 59}}) {
        SCOPED_TRACE(f.edit);
        auto *edit = control<QLineEdit>(&dialog, f.edit);
        auto *spin = control<SpinButtons>(&dialog, f.spin);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(edit->text(), f.text);
        EXPECT_EQ(spin->minimum(), f.minimum);
        EXPECT_EQ(spin->maximum(), f.maximum);
        edit->setText(QString::number(f.maximum));
        spin->stepUp();
        EXPECT_EQ(edit->text(), QString::number(f.maximum));
    }
    // The scroll bar covers the levels 0..9, starts at the scale 3, and label 100 mirrors it.
    auto *bar = control<QScrollBar>(&dialog, 103);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 9);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(control<QLabel>(&dialog, 100)->text(), "3");
    // Cancel after the spin presses leaves the display settings as they were.
    click(&dialog, 2);
    EXPECT_EQ(settings().display, (DisplaySettings{"123", "45", "-10", "5", "3"}));
}

TEST_F(DisplayDialogsTest, ViewDialogUpdateAndOk)
{
    settings().display = {"100", "0", "30", "0", "7"};
    TDisplayDlg dialog(*profile_, settings().display, w_.get(), w_.get());
    dialog.show();
    expectButtons(&dialog, false, "OK", true);
    // Moving the scroll bar updates the label and counts as a change.
    control<QScrollBar>(&dialog, 103)->setValue(4);
    EXPECT_EQ(control<QLabel>(&dialog, 100)->text(), "4");
    expectButtons(&dialog, true, "OK", true);
    control<QLineEdit>(&dialog, 104)->setText("200");
    updates_.count = 0;
    click(&dialog, 150);
    expectButtons(&dialog, false, "閉じる", false);
    // 更新 applies both the typed azimuth and the level from the bar.
    EXPECT_EQ(settings().display, (DisplaySettings{"200", "0", "30", "0", "4"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(updates_.count, 1);
    EXPECT_EQ(model().projection.fieldOfViewLevel, 4);  // the sky view took the level from Scale

    control<QLineEdit>(&dialog, 106)->setText("60");
    expectButtons(&dialog, true, "OK", true);
    // OK applies the later altitude; the scale stays at 4 from the earlier 更新.
    click(&dialog, 1);
    EXPECT_EQ(settings().display, (DisplaySettings{"200", "0", "60", "0", "4"}));
}

// From the sky view: the dialog starts from the level shown, and the scroll
// bar at its left end gives the narrowest field after OK.
TEST_F(DisplayDialogsTest, ScrollBarLeftEndGivesTheNarrowestFieldAfterOk)
{
    // 12 lies beyond the bar's 0..9, yet the view still draws.
    settings().display.scale = "12";  // hand-edited: the view shows its widest field
    w_->redraw();
    const QString wideText = w_->frameStatus().fieldOfViewText;
    QString shown;
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<TDisplayDlg *>(w);
        ASSERT_NE(dialog, nullptr);
        shown = control<QLabel>(dialog, 100)->text();
        // Drives the bar to its minimum as a user would, which sets the label to 0.
        control<QScrollBar>(dialog, 103)->triggerAction(QAbstractSlider::SliderToMinimum);
        EXPECT_EQ(control<QLabel>(dialog, 100)->text(), "0");
        click(dialog, 1);
    });
    w_->command(cmd::ViewDialog);
    // The dialog opened at 9, the highest level, for the scale of 12.
    EXPECT_EQ(shown, "9");
    EXPECT_EQ(settings().display.scale, "0");
    EXPECT_EQ(model().projection.fieldOfViewLevel, 0);
    // The divisor comes from the table entry for level 0.
    EXPECT_EQ(model().projection.divisor, FieldOfViewDivisors[0]);
    double width = 0, height = 0;
    viewSizeDegrees(model().projection, width, height);
    EXPECT_NE(w_->frameStatus().fieldOfViewText, wideText);
    // The status text is built from viewSizeDegrees, with one decimal in a five-wide field.
    EXPECT_EQ(w_->frameStatus().fieldOfViewText, QString::asprintf("%5.1lfﾟ×%5.1lfﾟ", width, height));
    // Every other level gives a wider width, so level 0 is the narrowest.
    for (int level = 1; level <= 9; ++level) {
        Projection wider = model().projection;
        wider.setFieldOfViewLevel(level);
        double w = 0, h = 0;
        viewSizeDegrees(wider, w, h);
        EXPECT_GT(w, width) << level;
    }

    // Cancel changes nothing.
    whenModal([&](QWidget *w) {
        control<QScrollBar>(w, 103)->setValue(9);
        click(w, 2);
    });
    w_->command(cmd::ViewDialog);
    EXPECT_EQ(model().projection.fieldOfViewLevel, 0);
    EXPECT_EQ(settings().display.scale, "0");
}

// ---- After OK ------------------------------------------------------------------

// Trails start afresh, the level follows Scale, and the picture is composed
// once more.
TEST_F(DisplayDialogsTest, AfterOkTheTrailsGoTheLevelFollowsScaleAndThePictureIsNew)
{
    // Trails on, at level 9. viewChange starts the picture afresh, while redraw keeps old points
    // as trails.
    settings().view.kiseki = 1;
    settings().display = {"0", "0", "45", "0", "9"};
    model().projection.setFieldOfViewLevel(9);
    w_->viewChange();
    settings().time.hour = "23";  // stars move; their old points stay as trails
    w_->redraw();
    const QImage withTrails = w_->picture().copy();
    w_->viewChange();
    // A picture at 23:00 without trails is the reference.
    const QImage fresh = w_->picture().copy();
    ASSERT_NE(withTrails, fresh);

    // The time is stepped back and forward around a redraw so trails exist again before the
    // change.
    settings().time.hour = "21";
    w_->redraw();  // trails again
    settings().time.hour = "23";
    settings().display.scale = "9";
    int composed = 0;
    QObject::connect(w_.get(), &TStarWin::frameComposed, [&] { ++composed; });
    // applyDisplayChange composes exactly once and clears the trails, matching the fresh picture.
    applyDisplayChange(*w_);
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(w_->picture(), fresh);

    settings().display.scale = "2";
    // Scale 2 sets the level and its divisor, and composes a second time.
    applyDisplayChange(*w_);
    EXPECT_EQ(model().projection.fieldOfViewLevel, 2);
    EXPECT_EQ(model().projection.divisor, FieldOfViewDivisors[2]);
    EXPECT_EQ(composed, 2);
}

// ---- Colours -------------------------------------------------------------------

TEST_F(DisplayDialogsTest, ColourDialogItemsAndTheirSample)
{
    TColEdit dialog(*profile_, model().palette, settings().color, w_.get(), w_.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("色のカスタマイズ"));
    auto *items = control<QComboBox>(&dialog, 101);
    // Eighteen items, where item i shows palette entry 60+i: item 13 is entry 73 and item 17 is
    // entry 77.
    ASSERT_EQ(items->count(), 18);
    EXPECT_EQ(items->itemText(0), QStringLiteral("赤経・赤緯線"));
    EXPECT_EQ(items->itemText(13), QStringLiteral("地平線"));
    EXPECT_EQ(items->itemText(17), QStringLiteral("***"));
    EXPECT_EQ(items->currentIndex(), 0);
    auto *sample = control<TSample>(&dialog, 10);
    ASSERT_NE(sample, nullptr);
    for (int item = 0; item < 18; ++item) {
        items->setCurrentIndex(item);
        EXPECT_EQ(rgbValue(sample->color()), model().palette.color(60 + item)) << item;
    }
    // Choosing an item alone is not a change, so 更新 stays disabled.
    expectButtons(&dialog, false, "OK", true);  // choosing an item changes nothing

    // The sample: black inside a 3-pixel inset, a line across the middle.
    items->setCurrentIndex(13);
    const QImage image = sample->grab().toImage();
    const int y = image.height() / 2;
    // The middle pixel lies on the line and has the item's colour, entry 73.
    EXPECT_EQ(image.pixelColor(image.width() / 2, y).rgb() & 0xFFFFFF, model().palette.color(73));
    // Row 4 at the centre lies inside the inset and above the line, so it must be black.
    EXPECT_EQ(image.pixelColor(image.width() / 2, 4).rgb() & 0xFFFFFF, 0u);
}

TEST_F(DisplayDialogsTest, ColourChosenThenCancelledLeavesTheSkyAsItWas)
{
    const SkyPalette before = model().palette;
    const ColorSettings colorsBefore = settings().color;
    QColor initial;
    {
        TColEdit dialog(*profile_, model().palette, settings().color, w_.get(), w_.get());
        dialog.show();
        control<QComboBox>(&dialog, 101)->setCurrentIndex(13);
        // Queued before the click that opens the colour dialog; initial gets the colour the dialog
        // opened with.
        answerColorDialog(QColor(10, 20, 30), &initial);
        click(&dialog, 102);
        EXPECT_EQ(initial.rgb() & 0xFFFFFF, before.color(73));
        // (10, 20, 30) is 0x0A141E; the sample shows it at once.
        EXPECT_EQ(rgbValue(dialog.sampleColor()), 0x0A141Eu);
        expectButtons(&dialog, true, "OK", true);
        EXPECT_EQ(model().palette.colors(), before.colors());  // not applied yet
        click(&dialog, 2);
    }
    EXPECT_EQ(model().palette.colors(), before.colors());  // the constellation colours too
    EXPECT_EQ(settings().color, colorsBefore);

    // Cancelling the colour dialog changes nothing either.
    TColEdit dialog(*profile_, model().palette, settings().color, w_.get(), w_.get());
    dialog.show();
    // With the colour dialog cancelled, the sample is unchanged and 更新 stays disabled.
    answerColorDialog(std::nullopt);
    click(&dialog, 102);
    expectButtons(&dialog, false, "OK", true);
    click(&dialog, 1);
    EXPECT_EQ(model().palette.colors(), before.colors());
}

TEST_F(DisplayDialogsTest, ColourChosenThenUpdateRecoloursTheSkyAtOnce)
{
    // Altitude 20 puts the horizon inside the picture; with its fill off it is drawn as a line.
    settings().display = {"0", "0", "20", "0", "7"};  // the horizon line runs across the picture
    settings().view.horizonPaint = 0;
    applyDisplayChange(*w_);
    auto horizonPixels = [&](QRgb rgb) {
        int n = 0;
        const QImage &image = w_->picture();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFFu) == rgb ? 1 : 0;
        return n;
    };
    const QRgb chosen = 0x12F0A6;
    // The chosen colour is absent before, and the current horizon colour covers more than 100
    // pixels.
    ASSERT_EQ(horizonPixels(chosen), 0);
    ASSERT_GT(horizonPixels(model().palette.color(73)), 100);

    TColEdit dialog(*profile_, model().palette, settings().color, w_.get(), w_.get());
    dialog.show();
    control<QComboBox>(&dialog, 101)->setCurrentIndex(13);  // 地平線
    answerColorDialog(QColor::fromRgb(chosen));
    click(&dialog, 102);
    updates_.count = 0;
    // 更新 writes both the palette and the colour settings, and posts one sky update.
    click(&dialog, 150);
    expectButtons(&dialog, false, "閉じる", false);
    EXPECT_EQ(model().palette.color(73), chosen);
    // The settings hold the colour as three components: 0x12, 0xF0, 0xA6.
    EXPECT_EQ(settings().color.entry(73), (Rgb{0x12, 0xF0, 0xA6}));
    QCoreApplication::processEvents();
    EXPECT_EQ(updates_.count, 1);
    EXPECT_GT(horizonPixels(chosen), 100);  // the sky view redrew on UM_SKYUPDATE

    // Cancel is disabled; closing keeps the new colour, also in the file.
    dialog.reject();
    EXPECT_EQ(model().palette.color(73), chosen);
    saveSettings(settings(), *profile_);
    // The file stores the components in decimal: 0x12, 0xF0, 0xA6 become 18, 240, 166.
    EXPECT_EQ(test::ShippedWorkDir::iniValue("COLOR", "地平線"), "18,240,166");
}

TEST_F(DisplayDialogsTest, StarsItemEditsEntry77)
{
    const SkyPalette before = model().palette;
    QColor initial;
    // Runs inside the colour settings dialog's modal loop. answerColorDialog queues a second
    // answer for the colour dialog that id102 opens.
    whenModal([&](QWidget *w) {
        control<QComboBox>(w, 101)->setCurrentIndex(17);
        EXPECT_EQ(rgbValue(qobject_cast<TColEdit *>(w)->sampleColor()), before.color(77));
        answerColorDialog(QColor(200, 100, 50), &initial);
        click(w, 102);
        click(w, 1);
    });
    w_->command(cmd::ColorSettings);
    EXPECT_EQ(initial.rgb() & 0xFFFFFF, before.color(77));
    // (200, 100, 50) is 0xC86432.
    EXPECT_EQ(model().palette.color(77), 0xC86432u);
    EXPECT_EQ(settings().color.entry(77), (Rgb{200, 100, 50}));
    // Every other entry keeps its colour.
    for (int entry = 0; entry < SkyPalette::kSize; ++entry)
        if (entry != 77 && (entry < 40 || entry > 59)) {  // 40..59 follow the Sun
            EXPECT_EQ(model().palette.color(entry), before.color(entry)) << entry;
        }

    // The item last chosen is where the dialog opens again.
    whenModal([&](QWidget *w) {
        // The item chosen last, 17, is selected when the dialog opens again.
        EXPECT_EQ(control<QComboBox>(w, 101)->currentIndex(), 17);
        click(w, 2);
    });
    w_->command(cmd::ColorSettings);
}

// OK from the sky view's command: the picture shows the new colour as soon
// as the dialog has closed, without waiting for a message.
TEST_F(DisplayDialogsTest, ColourOkFromTheSkyViewRepaintsAtOnce)
{
    settings().display = {"0", "0", "20", "0", "7"};
    settings().view.horizonPaint = 0;
    applyDisplayChange(*w_);
    const QRgb chosen = 0x3355EE;
    auto count = [&] {
        int n = 0;
        const QImage &image = w_->picture();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFFu) == chosen ? 1 : 0;
        return n;
    };
    ASSERT_EQ(count(), 0);
    whenModal([&](QWidget *w) {
        control<QComboBox>(w, 101)->setCurrentIndex(13);
        answerColorDialog(QColor::fromRgb(chosen));
        click(w, 102);
        click(w, 1);
    });
    // The update counter plays no part here. The picture is checked straight after the command
    // with no event processing, so a posted update could not have drawn it.
    w_->removeEventFilter(&updates_);
    w_->command(cmd::ColorSettings);
    EXPECT_GT(count(), 100);
}

// The colour dialog's 16 custom colours start black and are kept for the run.
TEST_F(DisplayDialogsTest, CustomColoursStartBlackAndAreKept)
{
    TColEdit dialog(*profile_, model().palette, settings().color, w_.get(), w_.get());
    dialog.show();
    std::vector<QColor> seen;
    // Reads all custom colours while the dialog is open, then sets custom colour 3 to (1, 2, 3).
    answerColorDialog(std::nullopt, nullptr, [&](QColorDialog &) {
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            seen.push_back(QColorDialog::customColor(i));
        QColorDialog::setCustomColor(3, QColor(1, 2, 3));
    });
    click(&dialog, 102);
    // Sixteen custom colours, all black after resetForNewRun in SetUp.
    ASSERT_EQ(seen.size(), 16u);
    for (const QColor &c : seen)
        EXPECT_EQ(c.rgb() & 0xFFFFFF, 0u);

    QColorDialog::setCustomColor(3, Qt::white);  // someone else's use of the dialog in between
    TColEdit again(*profile_, model().palette, settings().color, w_.get(), w_.get());
    again.show();
    seen.clear();
    answerColorDialog(std::nullopt, nullptr, [&](QColorDialog &) {
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            seen.push_back(QColorDialog::customColor(i));
    });
    click(&again, 102);
    ASSERT_EQ(seen.size(), 16u);
    // The new dialog brings back its own kept colours: index 3 is 010203 rather than the white set
    // in between, and index 4 is still black.
    EXPECT_EQ(seen[3].rgb() & 0xFFFFFF, 0x010203u);
    EXPECT_EQ(seen[4].rgb() & 0xFFFFFF, 0u);
}

// Tab moves in reading order: along a row, down a column, then to the top
// of the next column to the right; never back up and to the left. Each
// dialog's help button opens its own topic.
TEST_F(DisplayDialogsTest, TabOrderFollowsTheLayoutAndHelpOpensTheTopic)
{
    struct Case {
        const char *title;
        int helpContext;
        // Built through the common ApplyDialog base so one loop covers all three dialogs.
        std::function<std::unique_ptr<ApplyDialog>()> make;
    };
    const Case cases[] = {
        {"setting", 32, [&] { return std::make_unique<TSettingDlg>(*profile_, model(), w_.get(), w_.get()); }},
        {"display", 17,
         [&] { return std::make_unique<TDisplayDlg>(*profile_, settings().display, w_.get(), w_.get()); }},
        {"color", 59, [&] {
             return std::make_unique<TColEdit>(*profile_, model().palette, settings().color, w_.get(), w_.get());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        auto dialog = c.make();
        dialog->show();
        QCoreApplication::processEvents();
        std::vector<QWidget *> chain;
        QWidget *first = dialog->nextInFocusChain();
        // Walks the focus chain until it returns to the dialog. Only visible, tab-focusable
        // widgets of this window are kept, and the cap of 200 ends a chain that never returns.
        for (QWidget *w = first; w != dialog.get(); w = w->nextInFocusChain()) {
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && w->window() == dialog.get())
                chain.push_back(w);
            ASSERT_LT(chain.size(), 200u);
        }
        ASSERT_GT(chain.size(), 4u);

        for (std::size_t i = 1; i < chain.size(); ++i) {
            const QPoint a = chain[i - 1]->mapTo(dialog.get(), QPoint(0, 0));
            const QPoint b = chain[i]->mapTo(dialog.get(), QPoint(0, 0));
            // A stop fails when it lies more than 4 pixels above the previous one and not to its
            // right, or on the same row (within 4 pixels) and to its left.
            EXPECT_FALSE(b.y() < a.y() - 4 && b.x() <= a.x())
                << chain[i - 1]->objectName().toStdString() << " -> " << chain[i]->objectName().toStdString();
            EXPECT_FALSE(std::abs(b.y() - a.y()) <= 4 && b.x() < a.x())
                << chain[i - 1]->objectName().toStdString() << " -> " << chain[i]->objectName().toStdString();
        }
        // The arrows of the spins are no stops of their own.
        for (QWidget *w : chain)
            EXPECT_EQ(qobject_cast<SpinButtons *>(w->parentWidget()), nullptr);
        // The last stop is the help button, id9.
        EXPECT_EQ(chain.back()->objectName(), "id9");

        std::vector<std::pair<QString, int>> help;
        QObject::connect(dialog.get(), &ApplyDialog::helpRequested,
                         [&](const QString &file, int context) { help.emplace_back(file, context); });
        // Help emits helpRequested with "VORU.HLP" and the dialog's context (32, 17 or 59), and
        // leaves the dialog open.
        click(dialog.get(), 9);
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].first, "VORU.HLP");
        EXPECT_EQ(help[0].second, c.helpContext);
        EXPECT_TRUE(dialog->isVisible());
        // Each dialog is closed before the next is made.
        dialog->reject();
    }
}

// Each dialog opens where it was last closed (its own section).
TEST_F(DisplayDialogsTest, DialogsRememberTheirPlaces)
{
    struct Case {
        const char *section;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        {"SETTING", [&] { return std::make_unique<TSettingDlg>(*profile_, model(), w_.get(), w_.get()); }},
        {"DISPLAY", [&] { return std::make_unique<TDisplayDlg>(*profile_, settings().display, w_.get(), w_.get()); }},
        {"COLOR", [&] {
             return std::make_unique<TColEdit>(*profile_, model().palette, settings().color, w_.get(), w_.get());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section);
        {
            auto dialog = c.make();
            dialog->show();
            dialog->move(123, 77);
            // Rejecting after the move writes the place into the dialog's own section; the dialog
            // is destroyed at the end of the block.
            dialog->reject();
        }
        EXPECT_EQ(test::ShippedWorkDir::iniValue(c.section, "WindowLeft"), "123");
        EXPECT_EQ(test::ShippedWorkDir::iniValue(c.section, "WindowTop"), "77");
        auto dialog = c.make();
        dialog->show();
        // A new dialog of the same kind opens at the saved place.
        EXPECT_EQ(dialog->pos(), QPoint(123, 77));
        dialog->reject();
    }
}

}  // namespace
