// The comet editor driven as a user drives it: the record editor of a new
// comet, the labels and button states, the show box, applying, deleting,
// moving, saving (and a save that fails), the close box, importing
// published elements, and command 55531 of the sky view.
#include "catalogue/CometFile.h"
#include "common/Cp932.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/TStarWin.h"
#include "sky/ObjectSearch.h"
#include "sky/PositionList.h"
#include "tools/TCometEdit.h"
#include "core/TempDir.h"
#include "ShippedWorkDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using namespace nocturva;
using nocturva::test::TempDir;

namespace {

// Counts the UM_SKYUPDATE messages posted to the sky view.
class SkyReceiver : public QObject {
public:
    // Incremented once per update message that reaches this object; posted messages only count
    // after sendPostedEvents delivers them.
    int updates = 0;
    bool event(QEvent *e) override
    {
        // Only a SkyMessageEvent carrying UM_SKYUPDATE is counted and consumed; any other event
        // goes to the QObject default handling.
        if (e->type() == SkyMessageEvent::eventType() && static_cast<SkyMessageEvent *>(e)->message() == UM_SKYUPDATE) {
            ++updates;
            return true;
        }
        return QObject::event(e);
    }
};

// Starts from the newCometRecord defaults and stores the name as CP932, the encoding the record
// fields hold. Eccentricity 0.99 and perihelion distance 0.5 are the same for every comet built
// here, so fixture comets differ only in name and visibility.
CometRecord comet(const char *utf8Name, int visible = 1)
{
    CometRecord r = newCometRecord();
    setFieldText(r.name1, utf8ToCp932(utf8Name));
    setFieldText(r.ecc, "0.99");
    setFieldText(r.q, "0.5");
    r.visible = visible;
    return r;
}

// Acts on the modal dialog of type T that the next statement opens.
template <class T>
void whenModal(std::function<void(T *)> act)
{
    // A zero-delay timer fires only once an event loop runs, and the next statement's modal loop
    // is the first one, so the active modal widget is then the new dialog. A dialog of another
    // kind is rejected after the failure is recorded, so its loop ends instead of waiting for
    // ever.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog of the expected kind";
            if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                other->reject();
            return;
        }
        act(dialog);
    });
}

template <class W>
W *child(QWidget *parent, const char *id)
{
    // EXPECT rather than ASSERT lets this helper return a value. A missing widget is reported with
    // its id and null is returned.
    W *w = parent->findChild<W *>(id);
    EXPECT_NE(w, nullptr) << id;
    return w;
}

class CometEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Boxes from earlier tests are cleared so each test counts only its own. The answer lambda
        // reads answer_ each time a box is shown, so a test can change the answer between clicks.
        MessageBoxes::recorded().clear();
        MessageBoxes::setAutomaticAnswer([this](const ShownBox &) { return answer_; });
        for (const char *name : {"ネオワイズ彗星", "ヘール・ボップ彗星", "ハレー彗星"})
            catalogue_.addComet(comet(name, 1));
        // The third comet is hidden. Its label is computed again because the label depends on the
        // visible flag: visible rows start with "* ", hidden ones with two spaces.
        catalogue_.comets()[2].record.visible = 0;
        catalogue_.comets()[2].label = cometLabel(catalogue_.comets()[2].record);
        // The file exists before each test, so the save tests compare against its earlier content.
        ASSERT_TRUE(writeCometFile(file(), catalogue_.comets()));
    }
    // Clears the answer hook, whose lambda captures this fixture and must not be called after it
    // is gone.
    void TearDown() override { MessageBoxes::setAutomaticAnswer(nullptr); }

    fs::path file() const { return dir_ / "COMET.DAT"; }
    std::unique_ptr<TCometEdit> open()
    {
        // The dialog works on the fixture's catalogue, posts its updates to sky_, and saves to
        // file(). It is shown without a modal loop, so the tests click it directly.
        auto dialog = std::make_unique<TCometEdit>(catalogue_, &sky_, file());
        dialog->show();
        return dialog;
    }
    static QStringList labels(TCometEdit &d)
    {
        QStringList out;
        auto *list = d.findChild<QListWidget *>("id101");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static QListWidget *list(TCometEdit &d) { return d.findChild<QListWidget *>("id101"); }
    static void click(TCometEdit &d, const char *id) { child<QAbstractButton>(&d, id)->click(); }
    static bool enabled(TCometEdit &d, const char *id) { return child<QWidget>(&d, id)->isEnabled(); }
    std::vector<std::string> savedNames() const
    {
        std::vector<std::string> names;
        // Reads the file back and converts each first name from CP932 to UTF-8 so it can be
        // compared with the UTF-8 literals.
        for (const CometRecord &r : readCometFile(file()))
            names.push_back(cp932ToUtf8(fieldText(r.name1)));
        return names;
    }

    TempDir dir_;
    Catalogue catalogue_;
    SkyReceiver sky_;
    // Yes answers the save question. The delete question offers Ok and Cancel, so tests that
    // delete set Ok first.
    QMessageBox::StandardButton answer_ = QMessageBox::Yes;
};

}  // namespace

TEST_F(CometEditTest, OpensOnTheListWithLabelsAndStates)
{
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "彗星の詳細設定");
    // The two hidden-row spaces keep names aligned with the "* " of visible rows.
    EXPECT_EQ(labels(*d), (QStringList{"* ネオワイズ彗星", "* ヘール・ボップ彗星", "  ハレー彗星"}));
    EXPECT_EQ(list(*d)->currentRow(), 0);
    EXPECT_TRUE(child<QCheckBox>(d.get(), "id115")->isChecked());
    EXPECT_EQ(child<QCheckBox>(d.get(), "id115")->text(), "この彗星を表示する(&V)");
    struct Button {
        const char *id;
        const char *text;
    };
    for (const Button &b : {Button{"id107", "追加(&A)"}, Button{"id103", "編集(&E)"}, Button{"id102", "削除(&D)"},
                            Button{"id106", "↑"}, Button{"id105", "↓"}, Button{"id104", "更新(&U)"},
                            Button{"id108", "保存(&S)"}, Button{"id1", "OK"}, Button{"id9", "ﾍﾙﾌﾟ"},
                            Button{"id116", "インポート(&I)..."}})
        EXPECT_EQ(child<QPushButton>(d.get(), b.id)->text(), b.text) << b.id;
    EXPECT_EQ(d->findChild<QPushButton *>("id2"), nullptr);  // no cancel button

    // States by selection: first, middle, last (hidden) row.
    struct State {
        int row;
        bool up, down, checked;
    };
    // Up is disabled only on the first row and down only on the last. The show box follows the
    // row's visible flag. Edit, delete, the show box and save stay enabled on every row.
    for (const State &s : {State{0, false, true, true}, State{1, true, true, true}, State{2, true, false, false}}) {
        SCOPED_TRACE(s.row);
        list(*d)->setCurrentRow(s.row);
        EXPECT_EQ(enabled(*d, "id106"), s.up);
        EXPECT_EQ(enabled(*d, "id105"), s.down);
        EXPECT_EQ(child<QCheckBox>(d.get(), "id115")->isChecked(), s.checked);
        for (const char *id : {"id103", "id102", "id115", "id108"})
            EXPECT_TRUE(enabled(*d, id)) << id;
    }
}

TEST_F(CometEditTest, EmptyListDisablesRowButtons)
{
    // Clearing the catalogue before open() gives the dialog no rows to start with.
    catalogue_.comets().clear();
    auto d = open();
    // With no row selected, nothing can be moved, edited, deleted or shown. Adding, applying, OK,
    // import and save still work.
    for (const char *id : {"id106", "id105", "id103", "id102", "id115"})
        EXPECT_FALSE(enabled(*d, id)) << id;
    for (const char *id : {"id107", "id104", "id1", "id116", "id108"})
        EXPECT_TRUE(enabled(*d, id)) << id;
}

TEST_F(CometEditTest, NewCometOpensWithItsDefaultsAndCancelAddsNothing)
{
    auto d = open();
    // Row 1 is selected so the second add below shows where a new comet is inserted.
    list(*d)->setCurrentRow(1);
    bool seen = false;
    // This callback runs inside the modal loop of the record editor that the click on id107 opens.
    whenModal<TCometEdit2>([&](TCometEdit2 *e) {
        seen = true;
        EXPECT_EQ(e->windowTitle(), "彗星の追加");
        EXPECT_EQ(child<QLineEdit>(e, "id105")->text(), "新しい彗星");
        EXPECT_EQ(child<QLineEdit>(e, "id110")->text(), "1.0");
        for (const char *id : {"id106", "id107", "id108", "id109", "id111", "id112", "id113", "id114"})
            EXPECT_TRUE(child<QLineEdit>(e, id)->text().isEmpty()) << id;
        // These length limits are the CP932 byte limits that the editing test below checks.
        EXPECT_EQ(child<QLineEdit>(e, "id105")->maxLength(), 63);
        EXPECT_EQ(child<QLineEdit>(e, "id110")->maxLength(), 15);
        QStringList texts;
        for (const QLabel *label : e->findChildren<QLabel *>())
            texts << label->text();
        for (const char *text : {"名称１", "名称２", "近日点通過(&T)", "年", "月", "日", "離心率(&E)", "近日点距離(&Q)",
                                 "AU", "近日点引数(&W)", "度", "昇高点黄経(&O)", "軌道傾斜角(&I)"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        EXPECT_EQ(e->findChild<QGroupBox *>()->title(), "軌道要素");
        child<QPushButton>(e, "id2")->click();
    });
    click(*d, "id107");
    EXPECT_TRUE(seen);
    // Cancel leaves both the rows and the list labels as they were.
    EXPECT_EQ(d->rows().size(), 3u);
    EXPECT_EQ(labels(*d).size(), 3);

    // OK adds the comet before the selected row and selects it.
    whenModal<TCometEdit2>([&](TCometEdit2 *e) {
        child<QLineEdit>(e, "id105")->setText("テスト彗星");
        child<QLineEdit>(e, "id111")->setText("0.25");
        child<QLineEdit>(e, "id107")->setText("2027");
        child<QPushButton>(e, "id1")->click();
    });
    click(*d, "id107");
    ASSERT_EQ(d->rows().size(), 4u);
    EXPECT_EQ(labels(*d)[1], "* テスト彗星");
    EXPECT_EQ(list(*d)->currentRow(), 1);
    const CometRecord &added = d->rows()[1].record;
    EXPECT_EQ(fieldText(added.q), "0.25");
    EXPECT_EQ(fieldText(added.periYear), "2027");
    EXPECT_EQ(fieldText(added.ecc), "1.0");
    // A new comet starts visible, so its label gets the "* " prefix.
    EXPECT_EQ(added.visible, 1);
    // Nothing reached the sky's list yet.
    EXPECT_EQ(catalogue_.comets().size(), 3u);
}

TEST_F(CometEditTest, RecordEditorLimitsAndEditsInPlace)
{
    auto d = open();
    // A hidden row, so the test can show that the record editor keeps the visible flag.
    list(*d)->setCurrentRow(2);  // the hidden one
    whenModal<TCometEdit2>([&](TCometEdit2 *e) {
        EXPECT_EQ(e->windowTitle(), "彗星の編集");
        EXPECT_EQ(child<QLineEdit>(e, "id105")->text(), "ハレー彗星");
        EXPECT_EQ(child<QLineEdit>(e, "id111")->text(), "0.5");
        // Fifteen bytes in an element field, 63 in a name, counted in CP932.
        child<QLineEdit>(e, "id112")->setText("123456789012345678");
        EXPECT_EQ(child<QLineEdit>(e, "id112")->text(), "123456789012345");
        // 彗 is two bytes in CP932. With a 63-byte limit, 31 of them (62 bytes) fit and a 32nd (64
        // bytes) does not.
        child<QLineEdit>(e, "id105")->setText(QString(40, QChar(0x5F57)));  // 彗 x 40 = 80 bytes
        EXPECT_EQ(child<QLineEdit>(e, "id105")->text(), QString(31, QChar(0x5F57)));
        child<QPushButton>(e, "id1")->click();
    });
    click(*d, "id103");
    const CometRecord &edited = d->rows()[2].record;
    EXPECT_EQ(fieldText(edited.argPeri), "123456789012345");
    EXPECT_EQ(fieldText(edited.name1).size(), 62u);
    // The visible flag stays 0 after editing, so the label below keeps the two-space prefix.
    EXPECT_EQ(edited.visible, 0);  // not the record editor's
    EXPECT_EQ(labels(*d)[2], "  " + QString(31, QChar(0x5F57)));
    EXPECT_EQ(list(*d)->currentRow(), 2);

    // Its help button: VORU.HLP at 67; the editor's own at 61.
    std::vector<std::pair<QString, int>> help;
    // Both help requests arrive through the list dialog's signal: the record editor's first (67),
    // then the list dialog's own (61).
    QObject::connect(d.get(), &TCometEdit::helpRequested,
                     [&](const QString &file, int context) { help.emplace_back(file, context); });
    whenModal<TCometEdit2>([&](TCometEdit2 *e) {
        EXPECT_EQ(child<QPushButton>(e, "id9")->text(), "ﾍﾙﾌﾟ");
        child<QPushButton>(e, "id9")->click();
        // Cancel after help, so this pass leaves the record unchanged.
        child<QPushButton>(e, "id2")->click();
    });
    click(*d, "id103");
    click(*d, "id9");
    EXPECT_EQ(help, (std::vector<std::pair<QString, int>>{{"VORU.HLP", 67}, {"VORU.HLP", 61}}));

    // A double click on a row edits it too.
    QString doubleClicked;
    whenModal<TCometEdit2>([&](TCometEdit2 *e) {
        doubleClicked = e->windowTitle() + " " + child<QLineEdit>(e, "id105")->text();
        child<QPushButton>(e, "id2")->click();
    });
    QListWidget *rows = list(*d);
    const QPoint at = rows->visualItemRect(rows->item(1)).center();
    // The press and release select row 1 first, so the double click opens the record editor on
    // that row.
    QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(doubleClicked, "彗星の編集 ヘール・ボップ彗星");

    // Cancel keeps the record as it was.
    rows->setCurrentRow(2);
    whenModal<TCometEdit2>([&](TCometEdit2 *e) {
        child<QLineEdit>(e, "id111")->setText("9");
        child<QPushButton>(e, "id2")->click();
    });
    click(*d, "id103");
    EXPECT_EQ(fieldText(d->rows()[2].record.q), "0.5");
}

TEST_F(CometEditTest, ShowBoxChangesTheLabelAtOnceAndApplyReachesTheSky)
{
    auto d = open();
    // The click changes the row and its label at once. The catalogue keeps its old value until the
    // rows are applied.
    child<QCheckBox>(d.get(), "id115")->click();  // uncheck the first comet
    EXPECT_EQ(labels(*d)[0], "  ネオワイズ彗星");
    EXPECT_EQ(d->rows()[0].record.visible, 0);
    EXPECT_EQ(catalogue_.comets()[0].record.visible, 1);  // not applied yet
    EXPECT_FALSE(d->applied());

    // Applying posts one sky update. sendPostedEvents delivers it so the counter sees it.
    click(*d, "id104");
    QCoreApplication::sendPostedEvents(&sky_);
    EXPECT_EQ(sky_.updates, 1);
    EXPECT_TRUE(d->applied());
    EXPECT_EQ(catalogue_.comets()[0].record.visible, 0);
    // The catalogue label is stored in CP932 with the hidden prefix.
    EXPECT_EQ(catalogue_.comets()[0].label, "  " + utf8ToCp932("ネオワイズ彗星"));
    // Applying leaves the dialog open.
    EXPECT_TRUE(d->isVisible());

    child<QCheckBox>(d.get(), "id115")->click();  // and back
    EXPECT_EQ(labels(*d)[0], "* ネオワイズ彗星");
    // OK applies the restored visible flag and closes the dialog, which gives the second update.
    click(*d, "id1");  // OK applies and closes
    QCoreApplication::sendPostedEvents(&sky_);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(catalogue_.comets()[0].record.visible, 1);
    EXPECT_EQ(sky_.updates, 2);
}

TEST_F(CometEditTest, CloseBoxDropsWhatWasNotApplied)
{
    auto d = open();
    // Ok answers the delete question.
    answer_ = QMessageBox::Ok;
    click(*d, "id102");  // delete the first
    // After the delete, row 0 holds the former second comet, and this moves it down.
    click(*d, "id105");  // move the (new) first down
    child<QCheckBox>(d.get(), "id115")->click();
    EXPECT_EQ(d->rows().size(), 2u);
    // The close box rejects the dialog. The catalogue keeps all three comets unchanged, and no
    // update is posted.
    d->close();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    ASSERT_EQ(catalogue_.comets().size(), 3u);
    EXPECT_EQ(cp932ToUtf8(catalogue_.comets()[0].label), "* ネオワイズ彗星");
    EXPECT_EQ(catalogue_.comets()[1].record.visible, 1);
    QCoreApplication::sendPostedEvents(&sky_);
    EXPECT_EQ(sky_.updates, 0);
}

TEST_F(CometEditTest, DeleteAsksByNameAndSelectsTheRowBefore)
{
    auto d = open();
    list(*d)->setCurrentRow(1);
    // Cancel on the question leaves all three rows.
    answer_ = QMessageBox::Cancel;
    click(*d, "id102");
    ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
    const ShownBox &box = MessageBoxes::recorded()[0];
    EXPECT_EQ(box.text, "ヘール・ボップ彗星 を削除します\nよろしいですか？");
    EXPECT_EQ(box.caption, "彗星の削除");
    EXPECT_EQ(box.icon, MessageIcon::Question);
    EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(d->rows().size(), 3u);

    answer_ = QMessageBox::Ok;
    // Deleting row 1 selects row 0, the row before it.
    click(*d, "id102");
    EXPECT_EQ(labels(*d), (QStringList{"* ネオワイズ彗星", "  ハレー彗星"}));
    EXPECT_EQ(list(*d)->currentRow(), 0);
    // With no row before row 0, the selection stays on row 0, which now holds the next comet.
    click(*d, "id102");
    EXPECT_EQ(list(*d)->currentRow(), 0);
    click(*d, "id102");
    EXPECT_TRUE(d->rows().empty());
    // Once the last row is gone there is nothing to delete, so delete is disabled.
    EXPECT_FALSE(enabled(*d, "id102"));
    // The sky's list still holds every record until the rows are applied.
    EXPECT_EQ(catalogue_.comets().size(), 3u);
}

TEST_F(CometEditTest, SavingAnEmptyListWritesAnEmptyFile)
{
    auto d = open();
    answer_ = QMessageBox::Ok;
    // Ok answers each of the three delete questions.
    for (int i = 0; i < 3; ++i)
        click(*d, "id102");
    ASSERT_TRUE(d->rows().empty());
    // "保存" stays enabled, or a list emptied here could never be saved.
    EXPECT_TRUE(enabled(*d, "id108"));
    answer_ = QMessageBox::Yes;
    click(*d, "id108");
    ASSERT_TRUE(fs::exists(file()));
    // An empty list gives a file of zero bytes, which reads back as no records.
    EXPECT_EQ(fs::file_size(file()), 0u);
    EXPECT_TRUE(readCometFile(file()).empty());
}

TEST_F(CometEditTest, AListSavedAfterMovingDownReloadsInThatOrder)
{
    auto d = open();
    // The selection follows the moved row from 0 to 1.
    click(*d, "id105");
    EXPECT_EQ(list(*d)->currentRow(), 1);
    EXPECT_EQ(labels(*d), (QStringList{"* ヘール・ボップ彗星", "* ネオワイズ彗星", "  ハレー彗星"}));
    // Trace: up gives N, H, Ha with row 0 selected; down gives H, N, Ha with row 1; down again
    // gives H, Ha, N with row 2.
    click(*d, "id106");
    click(*d, "id105");
    click(*d, "id105");
    EXPECT_EQ(list(*d)->currentRow(), 2);
    EXPECT_FALSE(enabled(*d, "id105"));
    EXPECT_EQ(labels(*d), (QStringList{"* ヘール・ボップ彗星", "  ハレー彗星", "* ネオワイズ彗星"}));

    answer_ = QMessageBox::Yes;
    click(*d, "id108");
    // Only the confirmation is shown; a save that works adds no second box.
    ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
    const ShownBox &box = MessageBoxes::recorded()[0];
    EXPECT_EQ(box.text, "編集中の彗星データを保存します．\n既にファイルが存在する場合には上書きされます．\nよろしいですか？");
    EXPECT_EQ(box.caption, "確認");
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"ヘール・ボップ彗星", "ハレー彗星", "ネオワイズ彗星"}));
    const std::vector<CometRecord> saved = readCometFile(file());
    // The hidden flag is written to the file as well.
    EXPECT_EQ(int{saved[1].visible}, 0);
    // The saved record matches the edited row byte for byte.
    EXPECT_EQ(std::memcmp(&saved[2], &d->rows()[2].record, sizeof(CometRecord)), 0);
    // Saved, not applied.
    EXPECT_EQ(cp932ToUtf8(fieldText(catalogue_.comets()[0].record.name1)), "ネオワイズ彗星");
}

TEST_F(CometEditTest, NoToTheSaveQuestionLeavesTheFile)
{
    const std::string before = dir_.read("COMET.DAT");
    auto d = open();
    answer_ = QMessageBox::Ok;
    // A delete makes the rows differ from the file, so a write would show.
    click(*d, "id102");
    answer_ = QMessageBox::No;
    click(*d, "id108");
    // After No, the file is left exactly as it was.
    EXPECT_EQ(dir_.read("COMET.DAT"), before);
    EXPECT_EQ(MessageBoxes::recorded().back().caption, "確認");
}

TEST_F(CometEditTest, AFailedSaveKeepsTheOldFileAndTheRows)
{
    const std::string before = dir_.read("COMET.DAT");
    // The temporary file cannot be created (a directory holds its name):
    // a read-only directory would not stop a test run as root.
    fs::create_directory(dir_ / "COMET.DAT.tmp");
    auto d = open();
    click(*d, "id105");
    answer_ = QMessageBox::Yes;
    // Two boxes appear: the confirmation, then the error.
    click(*d, "id108");
    ASSERT_EQ(MessageBoxes::recorded().size(), 2u);
    const ShownBox &box = MessageBoxes::recorded()[1];
    EXPECT_EQ(box.text, "ディスクの用意ができていません．-  COMET.DAT");
    EXPECT_EQ(box.caption, "ファイルのオープンに失敗しました");
    EXPECT_EQ(box.icon, MessageIcon::Exclamation);
    // The save is written through the temporary file, so when that file cannot be made, the old
    // file stays intact.
    EXPECT_EQ(dir_.read("COMET.DAT"), before);
    EXPECT_TRUE(d->isVisible());
    // The rows, including the move, stay as edited, so the user can try again.
    EXPECT_EQ(labels(*d), (QStringList{"* ヘール・ボップ彗星", "* ネオワイズ彗星", "  ハレー彗星"}));

    // Once the way is clear the same rows save.
    fs::remove(dir_ / "COMET.DAT.tmp");
    // The answer is still Yes, so the second attempt confirms and writes the moved order.
    click(*d, "id108");
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"ヘール・ボップ彗星", "ネオワイズ彗星", "ハレー彗星"}));
}

TEST_F(CometEditTest, ImportAddsTheCheckedComets)
{
    // The "Elements" heading and the cut-off last line are not comet lines, so 3 are read and 2
    // skipped.
    dir_.write("CometEls.txt",
               "Elements\n"
               "    CK95O010  1997 03 31.9600  0.914300  0.995300  130.5700  282.4700   89.4300  19970405  -2.0  4.0  "
               "C/1995 O1 (Hale-Bopp)                                    MPC 25623\n"
               "    CK20F030  2020 07  3.6789  0.294651  0.999178   37.2787   61.0104  128.9375  20200706  12.0  4.0  "
               "C/2020 F3 (NEOWISE)                                      MPEC 2020-P08\n"
               "0002I         2019 12  8.5488  2.006548  3.356633  209.1247  308.1486   44.0522  20200110  16.0  2.0  "
               "2I/Borisov                                               MPEC 2020-A68\n"
               "    CK20F030  2020 07  3.6789  0.294651\n");
    auto d = open();
    // Imported comets go in before the selected row 1.
    list(*d)->setCurrentRow(1);
    bool seen = false;
    whenModal<TCometImportDlg>([&](TCometImportDlg *picker) {
        seen = true;
        EXPECT_EQ(child<QLabel>(picker, "id102")->text(), "3 件を読み込みました、2 行を読み飛ばしました");
        auto *found = child<QListWidget>(picker, "id101");
        ASSERT_EQ(found->count(), 3);
        EXPECT_TRUE(found->item(0)->text().startsWith("C/1995 O1 (Hale-Bopp)"));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(found->item(i)->checkState(), Qt::Unchecked);
        // The filter narrows what "すべて選択" checks.
        child<QLineEdit>(picker, "id103")->setText("i/bor");
        // Select all checks only the filtered entry. Clearing the filter keeps that check, and
        // Hale-Bopp is then checked by hand.
        child<QPushButton>(picker, "id104")->click();
        child<QLineEdit>(picker, "id103")->clear();
        found->item(0)->setCheckState(Qt::Checked);
        child<QPushButton>(picker, "id1")->click();
    });
    // importFrom takes the path directly, with no file chooser.
    d->importFrom(QString::fromStdString((dir_ / "CometEls.txt").string()));
    EXPECT_TRUE(seen);
    // The checked comets come in file order before the old row 1, and the first imported row is
    // selected.
    EXPECT_EQ(labels(*d), (QStringList{"* ネオワイズ彗星", "* C/1995 O1 (Hale-Bopp)", "* 2I/Borisov",
                                       "* ヘール・ボップ彗星", "  ハレー彗星"}));
    EXPECT_EQ(list(*d)->currentRow(), 1);
    // The Borisov record takes its eccentricity from the file's text column as written.
    EXPECT_EQ(fieldText(d->rows()[2].record.ecc), "3.356633");

    // Cancel adds nothing.
    whenModal<TCometImportDlg>([&](TCometImportDlg *picker) {
        child<QListWidget>(picker, "id101")->item(1)->setCheckState(Qt::Checked);
        child<QPushButton>(picker, "id2")->click();
    });
    // Cancel adds nothing: the list keeps the five rows from before.
    d->importFrom(QString::fromStdString((dir_ / "CometEls.txt").string()));
    EXPECT_EQ(d->rows().size(), 5u);
}

TEST_F(CometEditTest, ImportOfFilesWithoutCometsOnlyReports)
{
    auto d = open();
    // The two text lines are counted as skipped, and the empty line is not counted.
    dir_.write("notes.txt", "first line\nsecond line\n\n");
    d->importFrom(QString::fromStdString((dir_ / "notes.txt").string()));
    ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
    EXPECT_EQ(MessageBoxes::recorded()[0].text, "0 件を読み込みました、2 行を読み飛ばしました");

    // Not a regular file: a directory, a missing file, a device, a kernel
    // file whose reading would wait for ever.
    for (const std::string &path : {dir_.path().string(), (dir_ / "missing.txt").string(), std::string("/dev/zero"),
                                    std::string("/proc/kmsg")}) {
        SCOPED_TRACE(path);
        // The kernel log file is tried only where it exists.
        if (path == "/proc/kmsg" && !fs::exists(path))
            continue;
        MessageBoxes::recorded().clear();
        d->importFrom(QString::fromStdString(path));
        ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
        EXPECT_EQ(MessageBoxes::recorded()[0].caption, "ファイルエラー");
    }
    // No failed import changes the rows.
    EXPECT_EQ(d->rows().size(), 3u);
}

// Through the sky view: command 55531 opens the editor over the live list;
// a comet hidden and applied leaves the picture.
TEST(CometEditorCommand, HidingAndApplyingTakesTheCometOffTheSky)
{
    test::ShippedWorkDir workDir("comet-command");
    // Yes answers every box this test raises.
    MessageBoxes::setAutomaticAnswer([](const ShownBox &) { return QMessageBox::Yes; });
    TStarWin w;
    w.resize(800, 600);
    int code = 0;
    ASSERT_TRUE(w.setUp(&code));
    w.show();
    SkyModel &model = w.model();
    ASSERT_FALSE(model.catalogue.comets().empty());
    // The comet editor command can run once setUp has loaded the comets.
    EXPECT_TRUE(w.commandEnabled(55531));

    // NEOWISE in the evening sky of 2020-07-20, looked at.
    model.settings.time = {"2020", "7", "20", "20", "30"};
    w.redraw();
    const UnitVec16 dir = model.catalogue.comets()[0].record.dir;
    const FixedVec h = model.projection.EquatorialToHorizontal(dir.x, dir.y, dir.z);
    // Turns the horizontal vector into an azimuth in degrees (57.29577951 is 180/π), measured from
    // 360 and wrapped into [0, 360).
    double azimuth = 360 - std::atan2(-h.y, h.x) * 57.29577951;
    if (azimuth >= 360)
        azimuth -= 360;
    // h.z over 32767 is used as the sine of the altitude, so 32767 stands for a full unit.
    const double altitude = std::asin(h.z / 32767.0) * 57.29577951;
    // The comet must be above 3 degrees to appear in the picture at all.
    ASSERT_GT(altitude, 3);
    // The view points at the comet's azimuth and altitude, cut to whole degrees.
    model.settings.display = {std::to_string(static_cast<int>(azimuth)), "0",
                              std::to_string(static_cast<int>(altitude)), "0", "5"};
    w.redraw();
    int x = 0, y = 0;
    ASSERT_EQ(model.projection.ProjectEquatorial(dir.x, dir.y, dir.z, x, y), kProjected);
    // A 7×7 patch centred on the comet's pixel, kept to compare after hiding.
    const QImage shown = w.picture().copy(x - 3, y - 3, 7, 7);

    bool seen = false;
    // The command opens the editor modally over the live catalogue. The callback hides row 0,
    // applies, checks the live list, and closes with OK.
    whenModal<TCometEdit>([&](TCometEdit *editor) {
        seen = true;
        EXPECT_EQ(editor->rows().size(), model.catalogue.comets().size());
        child<QCheckBox>(editor, "id115")->click();
        EXPECT_TRUE(child<QListWidget>(editor, "id101")->item(0)->text().startsWith("  "));
        child<QPushButton>(editor, "id104")->click();
        EXPECT_EQ(model.catalogue.comets()[0].record.visible, 0);
        child<QPushButton>(editor, "id1")->click();
    });
    w.command(55531);
    EXPECT_TRUE(seen);
    // Delivers the updates posted to the window so it redraws.
    QCoreApplication::sendPostedEvents(&w);
    EXPECT_EQ(model.catalogue.comets()[0].record.visible, 0);
    EXPECT_NE(w.picture().copy(x - 3, y - 3, 7, 7), shown);
    // Nor is it in the search list or the position list any more.
    const std::string neowise = utf8ToCp932("ネオワイズ彗星");
    for (const SearchEntry &entry : categoryEntries(model.catalogue, SearchCategory::Comets))
        EXPECT_NE(entry.text, neowise);
    // Exactly one comet, the hidden one, drops out of the search list.
    EXPECT_EQ(categoryEntries(model.catalogue, SearchCategory::Comets).size(), model.catalogue.comets().size() - 1);
    for (const std::string &line : positionLines(model.catalogue))
        EXPECT_EQ(line.find(neowise), std::string::npos);

    // Shown again, it is back where it was.
    model.catalogue.comets()[0].record.visible = 1;
    w.redraw();
    EXPECT_EQ(w.picture().copy(x - 3, y - 3, 7, 7), shown);
    MessageBoxes::setAutomaticAnswer(nullptr);
}

// A comet added without elements has no place on the sky: it is listed,
// but never drawn (in the middle of the view, where a zero direction would
// put it).
TEST(CometEditorCommand, ACometWithoutElementsIsNotDrawn)
{
    test::ShippedWorkDir workDir("comet-empty");
    MessageBoxes::setAutomaticAnswer([](const ShownBox &) { return QMessageBox::Yes; });
    TStarWin w;
    w.resize(800, 600);
    int code = 0;
    ASSERT_TRUE(w.setUp(&code));
    w.show();
    SkyModel &model = w.model();
    model.settings.time = {"2026", "1", "15", "21", "0"};
    w.redraw();
    // Snapshot of the whole picture before the comet is added.
    const QImage before = w.picture().copy();

    whenModal<TCometEdit>([&](TCometEdit *editor) {
        // Registered inside the editor's callback, this fires once the record editor's modal loop
        // runs, which the next click starts. It accepts the defaults.
        whenModal<TCometEdit2>([](TCometEdit2 *record) { child<QPushButton>(record, "id1")->click(); });
        child<QPushButton>(editor, "id107")->click();
        child<QPushButton>(editor, "id1")->click();
    });
    w.command(55531);
    QCoreApplication::sendPostedEvents(&w);
    // The new comet goes in before the selected row 0, so it comes first among four.
    ASSERT_EQ(model.catalogue.comets().size(), 4u);
    EXPECT_EQ(cp932ToUtf8(model.catalogue.comets()[0].label), "* 新しい彗星");
    w.redraw();
    // The picture is unchanged: the comet without elements is not drawn anywhere.
    EXPECT_EQ(w.picture(), before);
    MessageBoxes::setAutomaticAnswer(nullptr);
}
