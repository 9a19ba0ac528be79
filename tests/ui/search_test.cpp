// Finding objects through the windows: the search dialog with its
// categories, filter, typed narrowing and remembered state; the turn of the
// sky view to the object found, with the horizon question, checked in the
// composed picture; the solar-system position list.
#include "catalogue/Profile.h"
#include "common/Commands.h"
#include "common/Cp932.h"
#include "main/MessageBoxes.h"
#include "main/TStarWin.h"
#include "tools/SkySearch.h"
#include "tools/TMoveDlg.h"
#include "tools/TWakuseiLocView.h"
#include "ShippedWorkDir.h"

#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace nocturva;

namespace {

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workDir_.emplace("search");
        TMoveDlg::resetTransfer();  // every test is a fresh run of the program
        MessageBoxes::recorded().clear();
        // Every box the code under test raises is recorded and then answered with answer_. answer_
        // is read each time a box is shown, so a test can change the answer between two searches.
        MessageBoxes::setAutomaticAnswer([this](const ShownBox &) { return answer_; });
        w_ = std::make_unique<TStarWin>();
        w_->resize(800, 600);
        int code = 0;
        // setUp reports success through its return value, and the code it writes is not checked. A
        // fatal failure here ends SetUp, and gtest then does not run the test body.
        ASSERT_TRUE(w_->setUp(&code));
        settings().time = {"2026", "1", "15", "21", "0"};  // a winter night over Saga
        // The time is set after setUp and before the first redraw, so every picture, horizon
        // filter and horizon question below is for that evening.
        w_->show();
        w_->redraw();
        profile_ = std::make_unique<Profile>("VORU.INI");
    }
    void TearDown() override
    {
        // dialog_ was built with the view as its parent, so it is released before the view. The
        // message-box hook and the work directory go last, after everything that could still use
        // them.
        dialog_.reset();
        w_.reset();
        MessageBoxes::setAutomaticAnswer(nullptr);
        MessageBoxes::recorded().clear();
        workDir_.reset();
    }

    // These are the view's live settings, so a write through them changes what the next redraw or
    // search uses.
    Settings &settings() { return w_->model().settings; }

    TMoveDlg &openDialog()
    {
        // Each call replaces any earlier dialog. The category, filter and row it remembers outlive
        // the instance, which is why SetUp clears them with resetTransfer.
        dialog_ = std::make_unique<TMoveDlg>(*profile_, w_->model().catalogue, w_->model().projection, w_.get());
        dialog_->show();
        return *dialog_;
    }
    template <class T>
    T *control(const char *id)
    {
        // Looks up a control of the open dialog by its object name. A missing control is recorded
        // as a failure that names the id. This is only valid after openDialog.
        T *c = dialog_->findChild<T *>(id);
        EXPECT_NE(c, nullptr) << id;
        return c;
    }
    // id101 is the result list, both in the search dialog and in the position list below.
    QListWidget *list() { return control<QListWidget>("id101"); }
    // Takes a snapshot of every line in list order, so a test can compare the whole list at once.
    QStringList lines()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }

    // Searches a line of a category as the dialog would hand it over.
    bool search(SearchCategory category, const char *text)
    {
        // Index and star index are left at -1, so the entry is resolved from its CP932 text alone.
        return turnToSearchResult(*w_, SearchEntry{category, -1, -1, utf8ToCp932(text)});
    }

    // Walks the catalogue for the star whose ybNumber equals hr and returns its position, or -1
    // when no star matches. The tests pass 2061.
    int starIndex(int hr)
    {
        const auto stars = w_->model().catalogue.stars();
        for (std::size_t i = 0; i < stars.size(); ++i)
            if (stars[i].ybNumber == hr)
                return static_cast<int>(i);
        return -1;
    }

    // Held in an optional so that SetUp creates the copied work directory and TearDown removes it,
    // at fixed points around each test.
    std::optional<test::ShippedWorkDir> workDir_;
    std::unique_ptr<TStarWin> w_;
    std::unique_ptr<Profile> profile_;
    std::unique_ptr<TMoveDlg> dialog_;
    // Answer given to every message box: Yes unless a test changes it.
    QMessageBox::StandardButton answer_ = QMessageBox::Yes;
};

TEST_F(SearchTest, DialogListsCategoriesAndFiltersByHorizon)
{
    openDialog();
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("天体の検索"));
    // Nothing chosen before: the constellations, the first line selected.
    EXPECT_TRUE(control<QRadioButton>("id104")->isChecked());
    // With no filter, all 88 constellations are listed and the first row is selected.
    ASSERT_EQ(list()->count(), 88);
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("アンドロメダ"));

    // id103 is the horizon filter. Checking it drops lines below the horizon for this site and
    // time; unchecking it brings back all 88.
    control<QCheckBox>("id103")->setChecked(true);
    EXPECT_FALSE(lines().contains(QStringLiteral("はちぶんぎ")));  // never rises at 33 N
    EXPECT_TRUE(lines().contains(QStringLiteral("こぐま")));
    EXPECT_LT(list()->count(), 88);
    control<QCheckBox>("id103")->setChecked(false);
    EXPECT_EQ(list()->count(), 88);

    // Switching category refills the list from the shipped catalogue: id105 deep sky, id106 solar
    // system, id108 stars.
    control<QRadioButton>("id105")->setChecked(true);
    ASSERT_EQ(list()->count(), 234);
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("NGC 1952: M1 かに星雲"));
    // The leading space belongs to the line text, and the searches below hand over exactly this
    // text.
    EXPECT_TRUE(lines().contains(QStringLiteral(" NGC 224: M31 アンドロメダ銀河")));
    control<QRadioButton>("id106")->setChecked(true);
    EXPECT_EQ(list()->count(), 11);
    control<QRadioButton>("id108")->setChecked(true);
    EXPECT_EQ(list()->count(), 28);
}

TEST_F(SearchTest, DialogReopensWithItsLastCategoryFilterAndSelection)
{
    openDialog();
    control<QRadioButton>("id106")->setChecked(true);
    control<QCheckBox>("id103")->setChecked(true);
    // indexOf gives -1 when the filter has hidden Jupiter, and the ASSERT turns that into a clear
    // failure.
    const int row = static_cast<int>(lines().indexOf(QStringLiteral("木星")));
    ASSERT_GE(row, 0) << "Jupiter stands high on this evening";
    list()->setCurrentRow(row);
    // id1 is OK. It accepts, stores the chosen entry, and keeps the category, filter and row for
    // the next opening.
    control<QPushButton>("id1")->click();
    ASSERT_EQ(dialog_->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog_->chosen());
    EXPECT_EQ(dialog_->chosen()->category, SearchCategory::SolarSystem);
    // The entry names Jupiter as index 6 of the solar-system category.
    EXPECT_EQ(dialog_->chosen()->index, 6);

    // A new instance restores what the last OK left: category, filter and selected line.
    openDialog();
    EXPECT_TRUE(control<QRadioButton>("id106")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("id104")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("id103")->isChecked());
    EXPECT_EQ(list()->currentItem()->text(), QStringLiteral("木星"));

    // Cancel keeps what the last OK left.
    control<QRadioButton>("id108")->setChecked(true);
    // id2 is Cancel. The switch to id108 made just before it is not remembered.
    control<QPushButton>("id2")->click();
    openDialog();
    EXPECT_TRUE(control<QRadioButton>("id106")->isChecked());
}

TEST_F(SearchTest, TypingNarrowsTheListAndFindsStarsByDesignation)
{
    openDialog();
    QLineEdit *typed = control<QLineEdit>("id109");
    // Typed one character at a time, as an input method hands them over.
    for (const QChar c : QStringLiteral("あんど")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(typed, &press);
    }
    // Hiragana input matches the katakana name, and the list narrows with each character as it
    // arrives.
    EXPECT_EQ(lines(), QStringList{QStringLiteral("アンドロメダ")});
    control<QRadioButton>("id105")->setChecked(true);
    // Matching ignores case: "m31" finds the M31 line.
    typed->setText(QStringLiteral("m31"));
    EXPECT_EQ(lines(), QStringList{QStringLiteral(" NGC 224: M31 アンドロメダ銀河")});
    typed->setText(QStringLiteral("存在しない天体"));
    EXPECT_EQ(list()->count(), 0);
    // With nothing listed, OK is disabled, so an empty choice cannot be accepted.
    EXPECT_FALSE(control<QPushButton>("id1")->isEnabled());

    // Text that names nothing of the shown category turns to the category
    // where it names something.
    control<QRadioButton>("id104")->setChecked(true);
    typed->setText(QStringLiteral("どせい"));
    EXPECT_TRUE(control<QRadioButton>("id106")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("id104")->isChecked());
    EXPECT_EQ(lines(), QStringList{QStringLiteral("土星")});
    // A Latin-letter name moves the dialog to the comet category, id107.
    typed->setText(QStringLiteral("halley"));
    EXPECT_TRUE(control<QRadioButton>("id107")->isChecked());
    EXPECT_EQ(lines(), QStringList{QStringLiteral("ハレー彗星")});
    // Clearing the text keeps the category that typing switched to.
    typed->clear();
    EXPECT_TRUE(control<QRadioButton>("id107")->isChecked());

    control<QRadioButton>("id108")->setChecked(true);
    const int betelgeuse = starIndex(2061);
    // A chosen star entry may name the star directly by starIndex, or by index into starNames,
    // whose starIndex points at the catalogue star. Either way counts as Betelgeuse.
    const auto isBetelgeuse = [&](const SearchEntry &e) {
        return e.category == SearchCategory::Stars &&
               (e.starIndex == betelgeuse ||
                (e.index >= 0 && w_->model().catalogue.starNames()[static_cast<std::size_t>(e.index)].starIndex ==
                                     betelgeuse));
    };
    // Betelgeuse has a name of its own: its designations keep that line.
    for (const char *text : {"α Ori", "alf ori", "58 Ori", "HR 2061", "YB 2061", "べてるぎ", "Alpha Orionis"}) {
        // Each form must yield only the named line: Greek letter, three-letter letter, Flamsteed
        // number, HR and YB numbers, hiragana and Latin name.
        typed->setText(QString::fromUtf8(text));
        EXPECT_EQ(lines(), QStringList{QStringLiteral("ベテルギウス")}) << text;
    }
    // The named stars of Orion by its abbreviation.
    typed->setText(QStringLiteral("Ori"));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("リゲル"), QStringLiteral("ベテルギウス"),
                                    QStringLiteral("ベラトリックス")}));
    // A star without a proper name, by its letter or number: Mintaka.
    for (const char *text : {"δ Ori", "34 Ori", "HR 1852", "Delta Orionis"}) {
        typed->setText(QString::fromUtf8(text));
        ASSERT_EQ(list()->count(), 1) << text;
        // Mintaka has no name line, so its designations, separated by two spaces, form the line
        // text.
        EXPECT_EQ(list()->item(0)->text(), QStringLiteral("δ Ori  34 Ori  HR 1852")) << text;
    }
    // Enter in the field takes the first line.
    typed->setText(QStringLiteral("58 Ori"));
    // Return in the text field accepts the first line even though no row was clicked.
    QTest::keyClick(typed, Qt::Key_Return);
    ASSERT_EQ(dialog_->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog_->chosen());
    EXPECT_TRUE(isBetelgeuse(*dialog_->chosen()));
}

TEST_F(SearchTest, DoubleClickIsOk)
{
    openDialog();
    // Row 59 is オリオン in the unfiltered list. A double click accepts just as OK does, and the entry
    // index equals that row.
    QListWidgetItem *item = list()->item(59);
    ASSERT_EQ(item->text(), QStringLiteral("オリオン"));
    emit list()->itemDoubleClicked(item);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog_->chosen());
    EXPECT_EQ(dialog_->chosen()->index, 59);
}

// The object found stands at the view centre in the composed picture: the
// pixels that change when only that object is drawn lie around the centre.
TEST_F(SearchTest, FoundObjectIsDrawnAtTheViewCentre)
{
    // One object per case: when to look, what to search for, and a switch that draws or hides only
    // that kind of object.
    struct Case {
        const char *name;
        SimulatedTime time;
        SearchEntry entry;
        std::function<void(Settings &, bool)> show;  // draw the object or not
    };
    ViewSettings &view = settings().view;
    // Nothing but the objects themselves: no labels, lines, marks or ground.
    view.centerMark = 0;
    view.starName1 = view.starName4 = 0;
    view.seizaLine1 = view.seizaName1 = 0;
    view.wakuseiName = 0;
    view.seiunName = view.seiunName2 = 0;
    view.milkyWay = 0;
    view.horizon = 0;
    view.direction = 0;
    view.earthLight = 0;
    const int betelgeuse = starIndex(2061);
    // Mars and M31 are found by text alone, while Betelgeuse also carries its star index, so both
    // ways of naming an entry are turned to.
    const Case cases[] = {
        {"Mars at the opposition of 2027", {"2027", "2", "19", "23", "0"},
         {SearchCategory::SolarSystem, -1, -1, utf8ToCp932("火星")},
         [](Settings &s, bool on) { s.view.wakusei = on ? 1 : 0; }},
        {"M31 on a winter evening", {"2026", "1", "15", "19", "0"},
         {SearchCategory::DeepSky, -1, -1, utf8ToCp932(" NGC 224: M31 アンドロメダ銀河")},
         [](Settings &s, bool on) { s.view.seiun = on ? 1 : 0; }},
        {"Betelgeuse by its designation", {"2026", "1", "15", "21", "0"},
         {SearchCategory::Stars, -1, betelgeuse, utf8ToCp932("α Ori")},
         [](Settings &s, bool on) { s.view.starBright = on ? "7" : "-9"; }},
    };
    for (const Case &c : cases) {
        settings().time = c.time;
        c.show(settings(), true);
        // No redraw follows the search, so the picture copied next is the one the search itself
        // left.
        ASSERT_TRUE(turnToSearchResult(*w_, c.entry)) << c.name;
        EXPECT_EQ(settings().display.scale, "7") << c.name;
        // copy() detaches the saved pixels from the view's image, so the redraw without the object
        // cannot change them.
        const QImage with = w_->picture().copy();
        c.show(settings(), false);
        w_->redraw();
        const QImage without = w_->picture().copy();
        ASSERT_EQ(with.size(), QSize(800, 600));
        // The projection puts the object within two pixels of the centre...
        const SkyModel &model = w_->model();
        // The entry is resolved again as the search resolved it. Its direction of date is then
        // projected with the projection the search left.
        const std::optional<SearchEntry> entry = resolveSearchEntry(model.catalogue, c.entry);
        ASSERT_TRUE(entry) << c.name;
        const FixedVec dir = entryDirectionOfDate(model.catalogue, model.projection, *entry);
        int x = 0, y = 0;
        ASSERT_EQ(model.projection.ProjectEquatorial(dir.x, dir.y, dir.z, x, y), kProjected) << c.name;
        // 800 × 600 puts the centre at (400, 300), with a tolerance of two pixels.
        EXPECT_LE(std::abs(x - 400), 2) << c.name;
        EXPECT_LE(std::abs(y - 300), 2) << c.name;
        // ...and the picture shows it there: what the object adds around
        // that point is centred on it (its neighbours lie farther off).
        int count = 0;
        double sumX = 0, sumY = 0;
        // Only pixels that differ in the 11 × 11 square around (x, y) count. Their mean must lie
        // within 1.5 px of the projected point; a 3 × 3 dot centred on (400, 300) gives exactly
        // (400, 300).
        for (int py = y - 5; py <= y + 5; ++py)
            for (int px = x - 5; px <= x + 5; ++px)
                if (with.pixel(px, py) != without.pixel(px, py)) {
                    ++count;
                    sumX += px;
                    sumY += py;
                }
        ASSERT_GT(count, 0) << c.name << ": nothing drawn near the centre";
        EXPECT_LE(std::abs(sumX / count - x), 1.5) << c.name;
        EXPECT_LE(std::abs(sumY / count - y), 1.5) << c.name;
        // The projected pixel itself must change, not only its surroundings.
        EXPECT_NE(with.pixel(x, y), without.pixel(x, y)) << c.name;
    }
}

TEST_F(SearchTest, BelowTheFilledHorizonAsksAndNoLeavesTheView)
{
    ViewSettings &view = settings().view;
    // The horizon is drawn and filled, with automatic switching off, so a target below it must
    // raise a question.
    view.horizon = 1;
    view.horizonPaint = 1;
    view.horizonAuto = 0;
    const DisplaySettings before = settings().display;
    // The Sun at nine in the evening is below the horizon.
    answer_ = QMessageBox::No;
    // Answering No gives two boxes: the question, then a notice that the search was stopped.
    EXPECT_FALSE(search(SearchCategory::SolarSystem, "太陽"));
    ASSERT_EQ(MessageBoxes::recorded().size(), 2u);
    EXPECT_EQ(MessageBoxes::recorded()[0].text,
              QStringLiteral("検索した天体は地平線以下にあります．\n地平線をラインモードに切り替えますか ？"));
    EXPECT_EQ(MessageBoxes::recorded()[0].caption, QStringLiteral("確認"));
    EXPECT_EQ(MessageBoxes::recorded()[0].icon, MessageIcon::Question);
    EXPECT_EQ(MessageBoxes::recorded()[1].text, QStringLiteral("検索を中止しました"));
    // After No, neither the display settings nor the fill of the horizon change.
    EXPECT_EQ(settings().display, before);
    EXPECT_EQ(view.horizonPaint, 1);

    // Yes: the ground becomes a line and the view turns below the horizon.
    MessageBoxes::recorded().clear();
    answer_ = QMessageBox::Yes;
    // With Yes, only the question is shown. The fill turns to a line (horizonPaint 0), and the
    // view's altitude drops below zero toward the Sun.
    EXPECT_TRUE(search(SearchCategory::SolarSystem, "太陽"));
    EXPECT_EQ(MessageBoxes::recorded().size(), 1u);
    EXPECT_EQ(view.horizonPaint, 0);
    EXPECT_LT(std::stoi(settings().display.altitudeDegrees), 0);
}

TEST_F(SearchTest, AutomaticHorizonSwitchesWithoutAskingAndFillsAgainAbove)
{
    ViewSettings &view = settings().view;
    view.horizon = 1;
    view.horizonPaint = 1;
    view.horizonAuto = 1;
    // With horizonAuto set, no box appears. The fill goes off for a target below the horizon and
    // comes back on for Orion, which is above it.
    EXPECT_TRUE(search(SearchCategory::SolarSystem, "太陽"));
    EXPECT_TRUE(MessageBoxes::recorded().empty());
    EXPECT_EQ(view.horizonPaint, 0);
    EXPECT_TRUE(search(SearchCategory::Constellations, "オリオン"));
    EXPECT_EQ(view.horizonPaint, 1);
    EXPECT_GE(std::stoi(settings().display.altitudeDegrees), 0);
    EXPECT_TRUE(MessageBoxes::recorded().empty());
}

TEST_F(SearchTest, NothingFoundLeavesTheView)
{
    const DisplaySettings before = settings().display;
    // Unlike the dialog's typed filter, this hands the hiragana text over as a line; it names no
    // line, so the search fails.
    EXPECT_FALSE(search(SearchCategory::Constellations, "ぺがさす"));
    EXPECT_EQ(settings().display, before);
    // The single box reports the failure, and the view keeps its old settings.
    ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
}

TEST_F(SearchTest, SearchCommandOpensTheDialogAndTurnsTheView)
{
    ASSERT_TRUE(w_->commandEnabled(cmd::SearchDialog));
    const DisplaySettings before = settings().display;
    bool seen = false;
    // command() shows the dialog in a modal loop and returns only after it closes, so the answer
    // is queued with a zero timer that runs inside that loop. seen proves it ran, since an ASSERT
    // in the lambda leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TMoveDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // A dialog opened by the command is parented to the view.
        EXPECT_EQ(dialog->parentWidget(), w_.get());
        dialog->findChild<QRadioButton *>("id108")->setChecked(true);
        // The typed designation narrows the star list to Betelgeuse, and OK then turns the view to
        // it.
        dialog->findChild<QLineEdit *>("id109")->setText(QStringLiteral("HR 2061"));
        dialog->findChild<QPushButton *>("id1")->click();
    });
    w_->command(cmd::SearchDialog);
    ASSERT_TRUE(seen);
    EXPECT_NE(settings().display, before);
    // Betelgeuse stands at the centre of the view.
    const UnitVec16 dir = w_->model().catalogue.stars()[static_cast<std::size_t>(starIndex(2061))].dir;
    int x = 0, y = 0;
    ASSERT_EQ(w_->model().projection.ProjectCatalogue(dir.x, dir.y, dir.z, x, y), kProjected);
    EXPECT_LE(std::abs(x - 400), 2);
    EXPECT_LE(std::abs(y - 300), 2);

    // Cancel leaves the view; the dialog comes back in the star category.
    const DisplaySettings turned = settings().display;
    // seen is reset so that the second command must also show a dialog.
    seen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TMoveDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // The star category chosen by the OK above is remembered across the command.
        EXPECT_TRUE(dialog->findChild<QRadioButton *>("id108")->isChecked());
        dialog->findChild<QPushButton *>("id2")->click();
    });
    w_->command(cmd::SearchDialog);
    ASSERT_TRUE(seen);
    EXPECT_EQ(settings().display, turned);
}

TEST_F(SearchTest, PlanetListCommandShowsTheList)
{
    ASSERT_TRUE(w_->commandEnabled(cmd::PlanetList));
    // -1 marks that the list was never read.
    int lines = -1;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TWakuseiLocView *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        lines = dialog->findChild<QListWidget *>("id101")->count();
        dialog->findChild<QPushButton *>("id1")->click();
    });
    w_->command(cmd::PlanetList);
    // At least the ten body lines, before any comet lines.
    EXPECT_GE(lines, 10);
}

TEST_F(SearchTest, PositionListShowsOneLinePerBodyAndVisibleComet)
{
    TWakuseiLocView dialog(w_->model().catalogue, w_.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("太陽系天体位置の表示"));
    auto *listBox = dialog.findChild<QListWidget *>("id101");
    ASSERT_NE(listBox, nullptr);
    int visible = 0;
    // Only comets whose record has visible equal to 1 get a line.
    for (const CometEntry &c : w_->model().catalogue.comets())
        visible += c.record.visible == 1;
    // Ten body lines plus one for each visible comet, with the Sun first.
    ASSERT_EQ(listBox->count(), 10 + visible);
    const QString sun = listBox->item(0)->text();
    EXPECT_TRUE(sun.startsWith(QStringLiteral("太陽")));
    // The Sun line ends in right ascension like "12h34.5m" and declination like "+12ﾟ34'", using
    // the half-width ﾟ as a degree sign.
    EXPECT_TRUE(sun.contains(QRegularExpression(QStringLiteral(" +\\d+h\\d\\d\\.\\dm  +[+-]\\d+ﾟ\\d\\d'$"))))
        << sun.toStdString();
    auto *ok = dialog.findChild<QPushButton *>("id1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
