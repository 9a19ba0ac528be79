// Qt's own dialogs: their texts follow the user's language, Japanese when
// none is set, and file dialogs show whole file names.
#include "main/FileDialogFit.h"
#include "main/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace nocturva;

// The C locale, both as QLocale::c() and by name, and POSIX all count as unset and map to
// Japanese. A real locale keeps its own language, whether Japanese, German or English.
TEST(QtTranslations, UnsetOrCLocaleMeansJapaneseAndAnyOtherLocaleIsKept)
{
    struct Case {
        QLocale system;
        QLocale::Language expected;
    };
    const Case cases[] = {
        {QLocale::c(), QLocale::Japanese},
        {QLocale(QStringLiteral("C")), QLocale::Japanese},
        {QLocale(QStringLiteral("POSIX")), QLocale::Japanese},
        {QLocale(QLocale::Japanese, QLocale::Japan), QLocale::Japanese},
        {QLocale(QLocale::German, QLocale::Germany), QLocale::German},
        {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::English},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qtDialogLocale(c.system).language(), c.expected) << c.system.name().toStdString();
}

// Installs Qt's Japanese texts as for a user with no locale set. The test is skipped when Qt's
// qtbase_ja.qm catalogue is missing.
class InstalledJapanese : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(qtTranslationsDirectory() + QStringLiteral("/qtbase_ja.qm")))
            GTEST_SKIP() << "Qt's Japanese catalogue is not installed (qt6-translations-l10n)";
        // The translators present beforehand are kept, so that TearDown removes only the ones this
        // install added.
        before_ = qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(installQtTranslations(*qApp, qtDialogLocale(QLocale::c())));
    }
    void TearDown() override
    {
        // Leave the other tests Qt's English texts.
        for (QTranslator *t : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
            // The install leaves its translators as direct children of the application, so they
            // are found there; here they are uninstalled and deleted.
            if (!before_.contains(t)) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
        }
    }
    QList<QTranslator *> before_;
};

TEST_F(InstalledJapanese, StandardButtonsOfButtonBoxesAndMessageBoxesReadJapanese)
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    // Only the start of the text is checked, so anything the catalogue adds after the word does
    // not fail the test.
    EXPECT_TRUE(box.button(QDialogButtonBox::Save)->text().startsWith(QStringLiteral("保存")))
        << box.button(QDialogButtonBox::Save)->text().toStdString();

    QMessageBox message(QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("保存しますか"),
                        QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(message.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")))
        << message.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(message.button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")))
        << message.button(QMessageBox::No)->text().toStdString();
}

TEST(QtTranslations, AMissingLanguageIsReportedAndEnglishNeedsNoCatalogue)
{
    // Neither call may add a translator: Sanskrit fails for lack of a catalogue, and English
    // succeeds without one.
    const int before = qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly).size();
    // Qt has no Sanskrit catalogue.
    EXPECT_FALSE(installQtTranslations(*qApp, QLocale(QLocale::Sanskrit, QLocale::India)));
    EXPECT_TRUE(installQtTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly).size(), before);
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    // The button stays in English, which confirms that nothing was installed.
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

TEST(FileDialogFit, ALongJapaneseFileNameIsShownWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString longName = QStringLiteral("ペルセウス座流星群の極大の夜（高画質）_2026年8月13日.BMP");
    QFile file(folder.filePath(longName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // As the program does it: every file dialog shown is fitted.
    static const bool installed = (fitEveryFileDialog(*qApp), true);
    ASSERT_TRUE(installed);
    QFileDialog dialog(nullptr, QStringLiteral("名前を付けて保存"), folder.path(),
                       QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)"));
    // Qt's own dialog is forced so that its tree view can be found by its object name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    const int nameWidth = view->fontMetrics().horizontalAdvance(longName);
    // The folder is listed asynchronously, so the test waits up to five seconds for the single
    // file before it measures the column.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->columnWidth(0) > nameWidth; }, 5000))
        << "name column " << view->columnWidth(0) << " px for a name of " << nameWidth << " px";
    // The column stays the user's to drag.
    EXPECT_EQ(view->header()->sectionResizeMode(0), QHeaderView::Interactive);
}
