// The tool bar dialog driven through the frame's command, the about box and
// the home page item, as a user meets them.
#include "catalogue/Profile.h"
#include "common/BuildInfo.h"
#include "common/Commands.h"
#include "common/Cp932.h"
#include "main/Icons.h"
#include "main/MessageBoxes.h"
#include "main/TInfoDlg.h"
#include "main/TMainFrame.h"
#include "main/TStarWin.h"
#include "tools/TAboutDlg.h"
#include "tools/TSplashDlg.h"
#include "tools/TToolBarSetDlg.h"
#include "ShippedWorkDir.h"

#include <ephra.h>

#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

using namespace nocturva;

namespace {

constexpr int kSep = kToolBarSeparator;

template <class T>
T *child(QWidget *parent, const char *id)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

class ToolBarAboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workDir_.emplace("toolbar");
        MessageBoxes::recorded().clear();
        MessageBoxes::setAutomaticAnswer([](const ShownBox &) { return QMessageBox::Ok; });
    }
    void TearDown() override
    {
        frame_.reset();
        MessageBoxes::setAutomaticAnswer(nullptr);
        workDir_.reset();
    }
    void writeIni(const std::string &utf8)
    {
        std::ofstream(workDir_->path() / "VORU.INI", std::ios::binary) << utf8ToCp932(utf8);
    }
    TMainFrame &start()
    {
        frame_ = std::make_unique<TMainFrame>();
        int code = 0;
        EXPECT_TRUE(frame_->setUp(&code));
        return *frame_;
    }
    // Runs the command, acting on its modal dialog of type T while it is open.
    template <class T>
    void withDialog(int command, std::function<void(T *)> act)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            seen = dialog != nullptr;
            if (dialog) {
                act(dialog);
                dialog->close();
            }
        });
        frame_->commandAction(command)->trigger();
        EXPECT_TRUE(seen) << T::staticMetaObject.className();
    }
    // The frame's bar as a list of ids, after the posted messages arrived.
    std::vector<int> bar()
    {
        QCoreApplication::processEvents();
        std::vector<int> ids;
        for (QAction *action : frame_->toolBar()->actions())
            ids.push_back(action->isSeparator() ? kSep : action->data().toInt());
        return ids;
    }
    static std::vector<int> rows(QListWidget *list)
    {
        std::vector<int> ids;
        for (int i = 0; i < list->count(); ++i)
            ids.push_back(list->item(i)->data(Qt::UserRole).toInt());
        return ids;
    }

    std::optional<test::ShippedWorkDir> workDir_;
    std::unique_ptr<TMainFrame> frame_;
};

TEST_F(ToolBarAboutTest, RemovingEveryButtonEmptiesTheBarAndDisablesRemoveAndMoves)
{
    writeIni("[ToolBar]\nTrue=1,19,2,-1\n");
    TMainFrame &frame = start();
    withDialog<TToolBarSetDlg>(cmd::ToolBarSettings, [&](TToolBarSetDlg *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "ツールバーの変更");
        auto *onBar = child<QListWidget>(dialog, "id102");
        auto *available = child<QListWidget>(dialog, "id101");
        EXPECT_EQ(rows(onBar), (std::vector<int>{1, kSep, 2}));
        EXPECT_EQ(available->count(), 38);
        EXPECT_EQ(rows(available).front(), cmd::SaveBitmap);
        EXPECT_EQ(available->item(0)->text(), "表示画面を保存");
        EXPECT_EQ(onBar->item(1)->text(), "区切り");
        EXPECT_EQ(onBar->visualItemRect(onBar->item(0)).height(), TToolBarSetDlg::kRowHeight);
        EXPECT_FALSE(child<QPushButton>(dialog, "id105")->isEnabled());  // first row selected
        EXPECT_TRUE(child<QPushButton>(dialog, "id106")->isEnabled());
        auto *remove = child<QPushButton>(dialog, "id104");
        for (std::vector<int> left : {std::vector<int>{kSep, 2}, {2}, {}}) {
            remove->click();
            EXPECT_EQ(rows(onBar), left);
            EXPECT_EQ(bar(), left);  // the frame's bar follows every step
            EXPECT_EQ(frame.toolBarList(), left);
        }
        EXPECT_FALSE(remove->isEnabled());
        EXPECT_FALSE(child<QPushButton>(dialog, "id105")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(dialog, "id106")->isEnabled());
        const std::vector<int> all = rows(available);
        EXPECT_EQ(all.size(), 40u);  // the separator is not among them
        EXPECT_EQ(std::count(all.begin(), all.end(), kSep), 0);
    });
    EXPECT_TRUE(frame.toolBar()->actions().isEmpty());
    frame.close();
    frame_.reset();
    EXPECT_EQ(test::ShippedWorkDir::iniValue("ToolBar", "True"), "-1");
}

TEST_F(ToolBarAboutTest, SeparatorsAndButtonsComeAndGoWhereTheUserSays)
{
    writeIni("[ToolBar]\nTrue=1,-1\n");
    TMainFrame &frame = start();
    withDialog<TToolBarSetDlg>(cmd::ToolBarSettings, [&](TToolBarSetDlg *dialog) {
        auto *onBar = child<QListWidget>(dialog, "id102");
        auto *available = child<QListWidget>(dialog, "id101");
        auto *separator = child<QPushButton>(dialog, "id108");
        separator->click();
        separator->click();
        EXPECT_EQ(rows(onBar), (std::vector<int>{kSep, kSep, 1}));
        EXPECT_EQ(bar(), rows(onBar));
        const std::vector<int> offered = rows(available);
        EXPECT_EQ(std::count(offered.begin(), offered.end(), kSep), 0);

        // Double click on 表示画面の印刷 (row 1) adds it before the selected bar row.
        onBar->setCurrentRow(2);
        const QRect printRow = available->visualItemRect(available->item(1));
        QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, printRow.center());
        QTest::mouseDClick(available->viewport(), Qt::LeftButton, {}, printRow.center());
        EXPECT_EQ(rows(onBar), (std::vector<int>{kSep, kSep, cmd::Print, 1}));
        EXPECT_EQ(bar(), rows(onBar));
        EXPECT_EQ(available->currentRow(), 1);
        EXPECT_NE(rows(available)[1], cmd::Print);

        // "↓" and "↑".
        child<QPushButton>(dialog, "id106")->click();
        EXPECT_EQ(rows(onBar), (std::vector<int>{kSep, kSep, 1, cmd::Print}));
        EXPECT_EQ(bar(), rows(onBar));
        EXPECT_FALSE(child<QPushButton>(dialog, "id106")->isEnabled());
        child<QPushButton>(dialog, "id105")->click();
        EXPECT_EQ(onBar->currentRow(), 2);
        EXPECT_EQ(bar(), (std::vector<int>{kSep, kSep, cmd::Print, 1}));

        // Removed again with 時間ｺﾝﾄﾛｰﾗｰ (row 3) selected: it returns there, not
        // at its catalogue place (row 1).
        EXPECT_EQ(rows(available)[3], cmd::TimeController);
        available->setCurrentRow(3);
        const QRect barRow = onBar->visualItemRect(onBar->item(2));
        QTest::mouseClick(onBar->viewport(), Qt::LeftButton, {}, barRow.center());
        QTest::mouseDClick(onBar->viewport(), Qt::LeftButton, {}, barRow.center());
        EXPECT_EQ(rows(available)[3], cmd::Print);
        EXPECT_EQ(available->currentRow(), 3);
        EXPECT_EQ(rows(available)[4], cmd::TimeController);
        EXPECT_EQ(bar(), (std::vector<int>{kSep, kSep, 1}));

        // "追加 →" with nothing selected on the bar puts the button last.
        onBar->setCurrentRow(-1);
        available->setCurrentRow(4);
        child<QPushButton>(dialog, "id103")->click();
        EXPECT_EQ(bar(), (std::vector<int>{kSep, kSep, 1, cmd::TimeController}));
        EXPECT_EQ(onBar->currentRow(), 3);
    });
    EXPECT_EQ(bar(), (std::vector<int>{kSep, kSep, 1, cmd::TimeController}));
    frame.close();
    frame_.reset();
    EXPECT_EQ(test::ShippedWorkDir::iniValue("ToolBar", "True"), "19,19,1,8,-1");
    // The next start shows the same bar.
    TMainFrame &again = start();
    EXPECT_EQ(again.toolBarList(), (std::vector<int>{kSep, kSep, 1, cmd::TimeController}));
    EXPECT_EQ(bar(), (std::vector<int>{kSep, kSep, 1, cmd::TimeController}));
}

TEST_F(ToolBarAboutTest, RowsShowTheButtonsOwnPictureInItsFrameAndTheSeparator)
{
    writeIni("[ToolBar]\nTrue=101,19,-1\n");
    start();
    withDialog<TToolBarSetDlg>(cmd::ToolBarSettings, [&](TToolBarSetDlg *dialog) {
        auto *onBar = child<QListWidget>(dialog, "id102");
        onBar->setCurrentRow(-1);  // plain rows: white
        const QImage shot = onBar->viewport()->grab().toImage();
        const qreal scale = shot.devicePixelRatio();
        auto at = [&](QPoint p) { return shot.pixel(int(p.x() * scale), int(p.y() * scale)); };

        // Row 0: the button's own 20 x 20 picture at (4, 3), where it is opaque.
        const QRect button = onBar->visualItemRect(onBar->item(0));
        const QImage icon = commandIcon(cmd::DateTimeDialog).pixmap(20, 20).toImage();
        int compared = 0, same = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (qAlpha(icon.pixel(x, y)) == 255) {
                    ++compared;
                    same += at(button.topLeft() + QPoint(4 + x, 3 + y)) == (icon.pixel(x, y) | 0xFF000000u);
                }
        EXPECT_GT(compared, 40);
        EXPECT_GE(same, compared * 9 / 10);
        // The button's face and its shaded edge around the picture, not the
        // row's white.
        EXPECT_NE(at(button.topLeft() + QPoint(3, 12)), qRgb(255, 255, 255));
        EXPECT_NE(at(button.topLeft() + QPoint(25, 12)), qRgb(255, 255, 255));
        EXPECT_EQ(at(button.topLeft() + QPoint(29, 12)), qRgb(255, 255, 255));

        // Row 1: the separator picture at (4, 8), no button frame.
        const QRect separator = onBar->visualItemRect(onBar->item(1));
        EXPECT_EQ(at(separator.topLeft() + QPoint(3, 12)), qRgb(255, 255, 255));
        const QImage line = separatorPicture().toImage();
        int ink = 0;
        for (int y = 0; y < line.height(); ++y)
            for (int x = 0; x < line.width(); ++x)
                if (qAlpha(line.pixel(x, y)) == 255)
                    ink += at(separator.topLeft() + QPoint(4 + x, 8 + y)) == (line.pixel(x, y) | 0xFF000000u);
        EXPECT_GT(ink, 5);
    });
}

TEST_F(ToolBarAboutTest, ToolBarDialogKeepsItsPlaceAndAsksForItsHelp)
{
    writeIni("[ToolBar]\nTrue=1,-1\nWindowTop=120\nWindowLeft=130\n");
    start();
    withDialog<TToolBarSetDlg>(cmd::ToolBarSettings, [&](TToolBarSetDlg *dialog) {
        EXPECT_EQ(dialog->pos(), QPoint(130, 120));
        QSignalSpy help(dialog, &TToolBarSetDlg::helpRequested);
        child<QPushButton>(dialog, "id9")->click();
        ASSERT_EQ(help.size(), 1);
        EXPECT_EQ(help[0][0].toString(), "VORU.HLP");
        EXPECT_EQ(help[0][1].toInt(), 42);
        dialog->move(150, 160);
    });
    EXPECT_EQ(test::ShippedWorkDir::iniValue("ToolBar", "WindowLeft"), "150");
    EXPECT_EQ(test::ShippedWorkDir::iniValue("ToolBar", "WindowTop"), "160");
}

TEST_F(ToolBarAboutTest, AboutBoxShowsTheBuildsVersionsAndTheDataSources)
{
    start();
    QPoint firstPlace;
    withDialog<TAboutDlg>(cmd::About, [&](TAboutDlg *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "バージョン情報");
        EXPECT_EQ(child<QLabel>(dialog, "id22001")->text(),
                  QString("Nocturva Version %1").arg(QString::fromLatin1(productVersion())));
        EXPECT_EQ(child<QLabel>(dialog, "id22002")->text(), QString::fromUtf8(legalNotice()));
        EXPECT_EQ(child<QLabel>(dialog, "id12345")->text(), QString::asprintf("EPHRA.DLL Version %.2f", DLL_Version()));
        // Two decimals: "0.30", never "0.3".
        EXPECT_TRUE(QRegularExpression(R"(^EPHRA\.DLL Version \d+\.\d\d$)")
                        .match(child<QLabel>(dialog, "id12345")->text())
                        .hasMatch());
        const QString credits = child<QLabel>(dialog, "credits")->text();
        for (const char *source : {"Yale Bright Star Catalogue", "d3-celestial", "Natural Earth"})
            EXPECT_TRUE(credits.contains(QString::fromLatin1(source))) << source;
        // Centred on the desktop when no place was saved.
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE((dialog->geometry().center() - desktop.center()).manhattanLength(), 2);
        firstPlace = dialog->pos();
        auto *ok = child<QPushButton>(dialog, "id1");
        EXPECT_EQ(ok->text(), "確認");
        ok->click();
        EXPECT_FALSE(dialog->isVisible());
        dialog->move(40, 50);  // not saved: it closed already
    });
    EXPECT_EQ(test::ShippedWorkDir::iniValue("ABOUT", "WindowLeft"), std::to_string(firstPlace.x()));
    EXPECT_EQ(test::ShippedWorkDir::iniValue("ABOUT", "WindowTop"), std::to_string(firstPlace.y()));

    // The saved place wins the next time.
    Profile profile("VORU.INI");
    profile.setSection("ABOUT");
    profile.writeInt("WindowLeft", 33);
    profile.writeInt("WindowTop", 44);
    withDialog<TAboutDlg>(cmd::About, [&](TAboutDlg *dialog) { EXPECT_EQ(dialog->pos(), QPoint(33, 44)); });
}

TEST_F(ToolBarAboutTest, HomePageOpensTheBuildsAddressOrSaysTheBrowserFailed)
{
    TMainFrame &frame = start();
    // This build names no home page: the item is disabled and does nothing.
    EXPECT_EQ(frame.commandAction(cmd::HomePage)->isEnabled(), *homePageAddress() != '\0');

    std::vector<QUrl> opened;
    const auto works = [&](const QUrl &url) {
        opened.push_back(url);
        return true;
    };
    const auto fails = [&](const QUrl &url) {
        opened.push_back(url);
        return false;
    };
    EXPECT_FALSE(openHomePage(&frame, QString(), works));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(openHomePage(&frame, "https://nocturva.example/", works));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("https://nocturva.example/"));
    EXPECT_TRUE(MessageBoxes::recorded().empty());

    EXPECT_FALSE(openHomePage(&frame, "https://nocturva.example/", fails));
    ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
    EXPECT_EQ(MessageBoxes::recorded()[0].text, "WWWブラウザを起動できません．");
    EXPECT_EQ(MessageBoxes::recorded()[0].icon, MessageIcon::Exclamation);
}

TEST(Splash, ShowsTheNightSkyAndTheYellowLineThenClosesByItself)
{
    QPointer<TSplashDlg> splash = TSplashDlg::showAtStart();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(242, 226));
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE((splash->geometry().center() - desktop.center()).manhattanLength(), 2);
    EXPECT_EQ(splash->findChild<QLabel *>("id22001")->text(),
              QString("Nocturva Version %1").arg(QString::fromLatin1(productVersion())));

    // Yellow text over a dark sky: the product line's band has yellow
    // pixels, the sky itself none.
    const QImage shot = splash->grab().toImage();
    auto yellow = [&](QRect band) {
        int count = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                count += shot.pixel(x, y) == qRgb(255, 255, 0);
        return count;
    };
    EXPECT_GT(yellow(QRect(20, 40, 200, 28)), 20);
    EXPECT_GT(yellow(QRect(50, 20, 150, 14)), 5);
    EXPECT_EQ(yellow(QRect(0, 80, 242, 146)), 0);
    EXPECT_EQ(TSplashDlg::nightSky(), TSplashDlg::nightSky());  // the same every start
    EXPECT_LT(qGray(shot.pixel(5, 100)), 60);

    // Two seconds on its own timer, then it closes and goes.
    EXPECT_TRUE(splash->timer()->isActive());
    EXPECT_TRUE(splash->timer()->isSingleShot());
    EXPECT_EQ(splash->timer()->interval(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 4000);
}

TEST(Splash, NeverStaysInFrontOfAMessageBox)
{
    MessageBoxes::setAutomaticAnswer([](const ShownBox &) { return QMessageBox::Ok; });
    QPointer<TSplashDlg> splash = TSplashDlg::showAtStart();
    MessageBoxes::show(nullptr, "ファイルがありません", "ファイルエラー", MessageIcon::Stop);
    EXPECT_TRUE(!splash || !splash->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    MessageBoxes::setAutomaticAnswer(nullptr);
}

}  // namespace
