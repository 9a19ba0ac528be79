// Printing from the sky view: the print command onto Qt's PDF printer (the
// print dialog answered by the test), cancellation and failures in
// Japanese, the window's picture and projection untouched afterwards, the
// page set-up on the window's printer, and the print size dialog TPOption.
#include "catalogue/Profile.h"
#include "common/HelpFile.h"
#include "main/MessageBoxes.h"
#include "main/PrintCommands.h"
#include "main/TStarWin.h"
#include "tools/TPOption.h"
#include "ShippedWorkDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using namespace nocturva;

namespace {

// Finds the child of type W whose object name is id; when there is none, a non-fatal failure
// naming the id is recorded and null is returned to the caller.
template <typename W>
W *child(QWidget &parent, const char *id)
{
    W *widget = parent.findChild<W *>(QString::fromLatin1(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Each test gets a fresh work directory with the shipped data and a shown 800 by 600 sky window at
// a fixed time. Every message box is answered Ok automatically and recorded, and tests read the
// record through MessageBoxes::recorded.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The work directory is made before the window, so TStarWin::setUp finds the shipped data
        // files in it.
        workDir_.emplace("print");
        dir_ = workDir_->path();
        // Besides answering, the hook notes whether a print job was running when the box came up;
        // the first test uses this to show that the warning appears during the page.
        MessageBoxes::setAutomaticAnswer([this](const ShownBox &) {
            printingWhileBoxShown_ = printer() && printer()->printingInProgress();
            return QMessageBox::Ok;
        });
        w_ = std::make_unique<TStarWin>();
        w_->resize(800, 600);
        int code = 0;
        // A false return from setUp ends the test here, since no command can run without a set-up
        // window.
        ASSERT_TRUE(w_->setUp(&code));
        // A fixed date and time keeps the drawn sky the same within a test, so the pictures taken
        // before and after printing can be compared exactly.
        w_->model().settings.time = {"2026", "1", "15", "21", "0"};
        w_->show();
        // Keeps the latest status message, which the cancellation test reads.
        QObject::connect(w_.get(), &TStarWin::statusMessage, [this](const QString &text) { status_ = text; });
        w_->redraw();
    }
    // The window is destroyed while the box hook is still set, which is harmless because printer()
    // then returns null. The work directory goes last, after everything that used its files.
    void TearDown() override
    {
        // The dialog hook is static, so leaving it set would answer the next test's dialogs.
        SkyPrinter::setDialogAnswer(nullptr);
        w_.reset();
        MessageBoxes::setAutomaticAnswer(nullptr);
        workDir_.reset();
    }

    // The SkyPrinter is found as a child of the window, and is null once w_ is reset.
    SkyPrinter *printer() const { return w_ ? w_->findChild<SkyPrinter *>() : nullptr; }

    // The print dialog answered with "print to this PDF file".
    void printToPdf(const fs::path &file)
    {
        // file is captured by value, so the answer stays valid after printToPdf returns. It fills
        // in the printer as a user would, and returning true accepts the dialog.
        SkyPrinter::setDialogAnswer([file](SkyPrinter::Dialog dialog, QPrinter &p) {
            EXPECT_EQ(dialog, SkyPrinter::Dialog::Print);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(file.string()));
            p.setResolution(600);
            return true;
        });
    }

    // Lists the plain file names in the work directory, so tests can tell what a command left
    // behind.
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Held in an optional so that SetUp creates it and TearDown removes it at a chosen point
    // relative to the window.
    std::optional<test::ShippedWorkDir> workDir_;
    fs::path dir_;
    std::unique_ptr<TStarWin> w_;
    QString status_;
    // Set by the box hook: true when the last box was shown while a print job was running.
    bool printingWhileBoxShown_ = false;
};

TEST_F(PrintTest, PrintsAPdfAndTheWindowShowsWhatItShowedBefore)
{
    ASSERT_NE(printer(), nullptr);
    // Command 85 is the one these tests use to print, 55533 opens page set-up and 55534 opens the
    // size dialog.
    EXPECT_TRUE(w_->commandEnabled(85));
    EXPECT_TRUE(w_->commandEnabled(55533));
    EXPECT_TRUE(w_->commandEnabled(55534));
    // copy() detaches the image, so any later drawing into the window's picture cannot change the
    // saved one.
    const QImage before = w_->picture().copy();
    const Projection projection = w_->model().projection;
    // What is on screen is captured apart from the picture buffer, because the paint could differ
    // even when the buffer matches.
    const QImage shownBefore = w_->grab().toImage();
    const std::set<std::string> filesBefore = files();

    // An unusable manual size option is reported during the page, while the
    // view's paint is held.
    w_->model().settings.print.option1 = 0;
    w_->model().settings.print.option1Value = "abc";
    const fs::path pdf = dir_ / "chart.pdf";
    printToPdf(pdf);
    w_->command(85);

    // Exactly one box is expected: the warning, under the program's caption.
    ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
    EXPECT_EQ(MessageBoxes::recorded()[0].text, QStringLiteral("印刷の設定(1)が無効です\n\n規定値にて印刷を実行します"));
    EXPECT_EQ(MessageBoxes::recorded()[0].caption, QStringLiteral("Nocturva"));
    // The warning came while the job was running, and the job had ended by the time command
    // returned.
    EXPECT_TRUE(printingWhileBoxShown_);
    EXPECT_FALSE(printer()->printingInProgress());

    QFile file(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The header proves the file is a PDF, and a size over 10000 bytes shows that more than an
    // empty page was written.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_GT(file.size(), 10000);
    // No temporary file is left beside it.
    std::set<std::string> after = files();
    after.erase("chart.pdf");
    EXPECT_EQ(after, filesBefore);
    // The printer keeps the user's file name for the next job.
    EXPECT_EQ(printer()->printer().outputFileName(), QString::fromStdString(pdf.string()));

    // Printing may size the projection to the page while it draws. Afterwards its size,
    // magnification 1 and VE must be the window's again.
    const Projection &now = w_->model().projection;
    EXPECT_EQ(now.screenWidth, projection.screenWidth);
    EXPECT_EQ(now.screenHeight, projection.screenHeight);
    EXPECT_EQ(now.magnification, 1);
    EXPECT_EQ(now.VE, projection.VE);
    EXPECT_TRUE(w_->picture() == before);
    EXPECT_TRUE(w_->grab().toImage() == shownBefore);
    // A fresh redraw gives the same picture, so no page-sized state was left behind in the model.
    w_->redraw();
    EXPECT_TRUE(w_->picture() == before);
}

TEST_F(PrintTest, RedrawWhileTheBoxIsUpLeavesTheWindowRight)
{
    // A clock tick while the "(2)" box waits redraws the window: the box
    // comes before the projection takes the page's size, so the tick draws
    // the window's own picture, and the page is unaffected.
    const QImage before = w_->picture().copy();
    // Replaces the fixture's hook: it redraws only while a job is running, which is when the "(2)"
    // warning appears.
    MessageBoxes::setAutomaticAnswer([this](const ShownBox &) {
        if (printer()->printingInProgress())
            w_->redraw();
        return QMessageBox::Ok;
    });
    // option2 at 0 with an empty value is an unusable manual setting, so the "(2)" warning is
    // shown.
    w_->model().settings.print.option2 = 0;
    w_->model().settings.print.option2Value = "";
    printToPdf(dir_ / "tick.pdf");
    w_->command(85);
    ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
    EXPECT_TRUE(fs::exists(dir_ / "tick.pdf"));
    EXPECT_TRUE(w_->picture() == before);
}

TEST_F(PrintTest, CancelledDialogPrintsNothingAndSaysSo)
{
    bool asked = false;
    // The answer sets a PDF file but returns false, as a declined dialog; no file may appear, not
    // even the named one.
    SkyPrinter::setDialogAnswer([&asked](SkyPrinter::Dialog, QPrinter &p) {
        asked = true;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QStringLiteral("cancelled.pdf"));
        return false;
    });
    const std::set<std::string> before = files();
    w_->command(85);
    EXPECT_TRUE(asked);
    EXPECT_EQ(files(), before);
    // A cancellation is reported only on the status line; no box is shown.
    EXPECT_EQ(status_, QStringLiteral("印刷はｷｬﾝｾﾙされました。"));
    EXPECT_TRUE(MessageBoxes::recorded().empty());
}

TEST_F(PrintTest, FailuresAreReportedInJapaneseAndTheViewIsRestored)
{
    const QImage before = w_->picture().copy();
    struct Case {
        const char *what;
        QString file;
        QString text;
    };
    // Two failures with different messages under the same caption: a file in a directory that does
    // not exist, and a PDF printer given no file name.
    const Case cases[] = {
        {"no such directory", QString::fromStdString((dir_ / "missing" / "x.pdf").string()),
         QStringLiteral("印刷中にｴﾗｰが発生しました。")},
        {"a PDF without a file name", QString(), QStringLiteral("通常使うﾌﾟﾘﾝﾀがないので、印刷できません。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the count below sees only this case's box.
        MessageBoxes::recorded().clear();
        // c is captured by reference; the loop variable outlives the command that calls the
        // answer.
        SkyPrinter::setDialogAnswer([&c](SkyPrinter::Dialog, QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(c.file);
            return true;
        });
        w_->command(85);
        ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
        EXPECT_EQ(MessageBoxes::recorded()[0].text, c.text);
        EXPECT_EQ(MessageBoxes::recorded()[0].caption, QStringLiteral("印刷ｴﾗｰ"));
        EXPECT_FALSE(printer()->printingInProgress());
        // After a failure the projection is back at the window's width of 800.
        EXPECT_EQ(w_->model().projection.screenWidth, 800);
        EXPECT_TRUE(w_->picture() == before);
    }
    // A failed job must not create the missing directory.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(PrintTest, PageSetupWorksOnTheWindowsPrinter)
{
    QPrinter *seen = nullptr;
    // The answer records which QPrinter it was handed; the checks below show that page set-up
    // works on the window's own printer, so the landscape choice is kept for later printing.
    SkyPrinter::setDialogAnswer([&seen](SkyPrinter::Dialog dialog, QPrinter &p) {
        EXPECT_EQ(dialog, SkyPrinter::Dialog::PageSetup);
        seen = &p;
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    w_->command(55533);
    EXPECT_EQ(seen, &printer()->printer());
    EXPECT_EQ(printer()->printer().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(PrintTest, SizeCommandOpensTPOptionOverTheSettings)
{
    bool worked = false;
    // The size dialog is modal, so the test's clicks are queued with a zero timer and run inside
    // the dialog's loop. worked proves they ran, because an ASSERT in the lambda only leaves the
    // lambda.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("印刷サイズ変更"));
        // Unchecking id115 turns setting (1) to manual (option1 0), and OK then stores the
        // slider's 2500 as option1Value.
        child<QCheckBox>(*dialog, "id115")->setChecked(false);
        child<QSlider>(*dialog, "id107")->setValue(2500);
        child<QPushButton>(*dialog, "id1")->click();
        worked = true;
    });
    w_->command(55534);
    ASSERT_TRUE(worked);
    EXPECT_EQ(w_->model().settings.print.option1, 0);
    EXPECT_EQ(w_->model().settings.print.option1Value, "2500");
}

// ---- TPOption -----------------------------------------------------------------

class TPOptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workDir_.emplace("poption");
        // The dialog reads and writes its window position through this profile.
        profile_.emplace("VORU.INI");
        // Setting (1) is automatic with a usable value; setting (2) is manual with a value that
        // does not parse.
        settings_.option1 = 1;
        settings_.option1Value = "1500";
        settings_.option2 = 0;
        settings_.option2Value = "abc";
    }
    void TearDown() override
    {
        profile_.reset();
        workDir_.reset();
    }

    std::optional<test::ShippedWorkDir> workDir_;
    std::optional<Profile> profile_;
    PrintSettings settings_;
};

TEST_F(TPOptionTest, SetUpFromTheSettings)
{
    TPOption dialog(settings_, *profile_);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷サイズ変更"));
    EXPECT_EQ(child<QGroupBox>(dialog, "id103")->title(), QStringLiteral("全体的大きさに関わる係数"));
    EXPECT_EQ(child<QGroupBox>(dialog, "id104")->title(), QStringLiteral("大小比率に関わる係数"));
    EXPECT_EQ(child<QCheckBox>(dialog, "id115")->text(), QStringLiteral("自動設定"));
    EXPECT_EQ(child<QPushButton>(dialog, "id2")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    EXPECT_EQ(child<QPushButton>(dialog, "id9")->text(), QStringLiteral("ﾍﾙﾌﾟ"));

    struct Bar {
        const char *trackBar, *edit;
        int minimum, maximum, position;
        const char *text;
    };
    // "abc" reads as 0: the track bar opens at its low end and the edit says so.
    for (const Bar &b : {Bar{"id107", "id102", 100, 6000, 1500, "1500"}, Bar{"id101", "id105", 100, 2000, 100, "100"}}) {
        SCOPED_TRACE(b.trackBar);
        auto *bar = child<QSlider>(dialog, b.trackBar);
        EXPECT_EQ(bar->minimum(), b.minimum);
        EXPECT_EQ(bar->maximum(), b.maximum);
        EXPECT_EQ(bar->tickInterval(), 100);
        EXPECT_NE(bar->tickPosition(), QSlider::NoTicks);
        EXPECT_EQ(bar->value(), b.position);
        EXPECT_EQ(child<QLineEdit>(dialog, b.edit)->text(), QString::fromLatin1(b.text));
        EXPECT_EQ(child<QLineEdit>(dialog, b.edit)->maxLength(), 255);
        // 小 at its left end, 大 at its right.
        QWidget *box = bar->parentWidget();
        QStringList labels;
        for (QLabel *label : box->findChildren<QLabel *>())
            labels << label->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("小")));
        EXPECT_TRUE(labels.contains(QStringLiteral("大")));
    }
    // Automatic: its track bar and edit are disabled; manual: enabled.
    EXPECT_TRUE(child<QCheckBox>(dialog, "id115")->isChecked());
    EXPECT_FALSE(child<QSlider>(dialog, "id107")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(dialog, "id102")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "id116")->isChecked());
    EXPECT_TRUE(child<QSlider>(dialog, "id101")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(dialog, "id105")->isEnabled());
}

TEST_F(TPOptionTest, EnableRuleFollowsTheCheckBoxes)
{
    TPOption dialog(settings_, *profile_);
    dialog.show();
    // Each click flips one box: id115 goes from automatic to manual and enables id107 and id102;
    // id116 goes from manual to automatic and disables id101 and id105.
    child<QCheckBox>(dialog, "id115")->click();
    child<QCheckBox>(dialog, "id116")->click();
    EXPECT_TRUE(child<QSlider>(dialog, "id107")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(dialog, "id102")->isEnabled());
    EXPECT_FALSE(child<QSlider>(dialog, "id101")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(dialog, "id105")->isEnabled());
}

TEST_F(TPOptionTest, TrackBarWritesItsPositionIntoTheEdit)
{
    TPOption dialog(settings_, *profile_);
    dialog.show();
    auto *bar = child<QSlider>(dialog, "id101");
    auto *edit = child<QLineEdit>(dialog, "id105");
    bar->setFocus();
    // Starting from 100, PageUp moves one page step to 200, and the slider's change is written
    // into the edit.
    QTest::keyClick(bar, Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), 200);
    EXPECT_EQ(edit->text(), QStringLiteral("200"));
    // End moves the slider to its maximum, 2000.
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_EQ(edit->text(), QStringLiteral("2000"));
    // A number typed within the range moves the track bar; the edit keeps
    // what was typed, also outside the range.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("750"));
    EXPECT_EQ(bar->value(), 750);
    EXPECT_EQ(edit->text(), QStringLiteral("750"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("9999"));
    // The keystrokes arrive one at a time: "9", "99" and "999" are in range and move the slider,
    // while "9999" exceeds 2000 and leaves it at 999.
    EXPECT_EQ(bar->value(), 999);  // as far as "999"
    EXPECT_EQ(edit->text(), QStringLiteral("9999"));
}

TEST_F(TPOptionTest, OkStoresTheFieldsCancelChangesNothing)
{
    for (const char *button : {"id1", "id2"}) {
        SCOPED_TRACE(button);
        // Each pass edits a copy, so the Cancel pass can compare its result with the untouched
        // settings_.
        PrintSettings settings = settings_;
        TPOption dialog(settings, *profile_);
        dialog.show();
        // After these steps setting (1) is manual at 3200 and setting (2) is automatic, yet OK
        // still stores the 1200 typed into id105.
        child<QCheckBox>(dialog, "id115")->click();
        child<QSlider>(dialog, "id107")->setValue(3200);
        child<QLineEdit>(dialog, "id105")->setText(QStringLiteral("1200"));
        child<QCheckBox>(dialog, "id116")->click();
        QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        if (std::string(button) == "id1") {
            EXPECT_EQ(settings.option1, 0);
            EXPECT_EQ(settings.option1Value, "3200");
            EXPECT_EQ(settings.option2, 1);
            EXPECT_EQ(settings.option2Value, "1200");
        } else {
            // Cancel must leave every field as it was.
            EXPECT_EQ(settings, settings_);
        }
    }
}

TEST_F(TPOptionTest, KeepsItsPlaceInPrintAndOpensHelp)
{
    {
        // The saved position is written through a separate Profile, which is closed at the end of
        // the block.
        Profile profile("VORU.INI");
        writeWindowPosition(profile, "PRINT", {130, 90});
    }
    std::optional<std::pair<QString, int>> help;
    {
        // The inner block destroys the dialog before the ini file is read below, so the moved
        // position 150,110 must be saved by the time reject and destruction are done.
        TPOption dialog(settings_, *profile_);
        QObject::connect(&dialog, &TPOption::helpRequested,
                         [&help](const QString &file, int context) { help = {file, context}; });
        dialog.show();
        EXPECT_EQ(dialog.pos(), QPoint(130, 90));
        child<QPushButton>(dialog, "id9")->click();
        dialog.move(150, 110);
        dialog.reject();
    }
    // The help signal names the help file and the context for printing.
    EXPECT_EQ(help, (std::pair<QString, int>{QStringLiteral("VORU.HLP"), kPrintHelpContext}));
    // The shipped help has that topic.
    const HelpLoadResult voru = loadHelpFile("VORU.HLP");
    ASSERT_TRUE(voru.ok) << voru.error;
    const HelpTopic *topic = voru.file.find(kPrintHelpContext);
    ASSERT_NE(topic, nullptr);
    EXPECT_NE(topic->title.find("印刷"), std::string::npos);
    // Read back from the ini file itself, not through a Profile.
    EXPECT_EQ(test::ShippedWorkDir::iniValue("PRINT", "WindowLeft"), "150");
    EXPECT_EQ(test::ShippedWorkDir::iniValue("PRINT", "WindowTop"), "110");
}

}  // namespace
