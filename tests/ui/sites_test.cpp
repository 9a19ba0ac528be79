// The observing-site dialogs driven as a user drives them: the site dialog's
// states, the list picker, the list editor and its file, the world map, what
// the sky view does after a new site, and the start at the site's own time.
#include "catalogue/ObservingSite.h"
#include "catalogue/Profile.h"
#include "common/Commands.h"
#include "common/Cp932.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/TMainFrame.h"
#include "main/TStarWin.h"
#include "sky/SiteClock.h"
#include "tools/SiteCommands.h"
#include "tools/SpinButtons.h"
#include "tools/TLocEdit.h"
#include "tools/TLocEdit2.h"
#include "tools/TLocEdit2Edit.h"
#include "tools/TLocMap.h"
#include "tools/TLocationDlg.h"
#include "tools/TWorldMap.h"
#include "ShippedWorkDir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using namespace nocturva;
using nocturva::test::ShippedWorkDir;

namespace {

// Reads the whole file as raw bytes, so CP932 names and \r\n line ends compare exactly. A missing
// file yields an empty string.
std::string fileBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path &path, const std::string &bytes)
{
    // Binary mode keeps \r\n as written. The temporary stream flushes and closes at the end of the
    // statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Finds a child by object name. A missing one is recorded as a failure naming the id, and null is
// returned. The default type QWidget lets enabled() check any control.
template <class T = QWidget>
T *child(QWidget *parent, const char *id)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

QString text(QWidget *parent, const char *id)
{
    return child<QLineEdit>(parent, id)->text();
}

// setText emits the line edit's textChanged signal, and that signal is what moves TLocEdit between
// states in the tests below.
void setText(QWidget *parent, const char *id, const QString &value)
{
    child<QLineEdit>(parent, id)->setText(value);
}

void click(QWidget *parent, const char *id)
{
    // click() emits clicked for any button, radio buttons included.
    child<QAbstractButton>(parent, id)->click();
}

bool checked(QWidget *parent, const char *id)
{
    return child<QRadioButton>(parent, id)->isChecked();
}

bool enabled(QWidget *parent, const char *id)
{
    return child<QWidget>(parent, id)->isEnabled();
}

// Acts on the next modal dialog of type T once its loop runs (the dialogs
// under test open others with exec()). Gives up after two seconds, so that a
// dialog that never opened cannot be answered in a later test.
template <class T>
void whenShown(std::function<void(T *)> act)
{
    // The timer has no parent and deletes itself when done. It is started before the call that
    // blocks in exec(), and that modal loop delivers its timeouts.
    auto *timer = new QTimer;
    timer->setInterval(5);
    // Shared, so every copy of the lambda counts down one budget of 400 tries at 5 ms each.
    auto tries = std::make_shared<int>(400);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        // Keeps polling while the modal widget is not a T; another dialog in front also counts as
        // not shown.
        if (!dialog && --*tries > 0)
            return;
        // The timer stops before act runs, because act may open further modal dialogs whose loops
        // would otherwise fire this timer again.
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(dialog);
        else
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " was shown";
    });
    timer->start();
}

// Counts UM_SKYUPDATE posted to an object.
class SkyUpdates : public QObject {
public:
    // Returns false so every event still reaches the watched object; the filter only counts.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only sky messages that carry UM_SKYUPDATE are counted.
        if (event->type() == SkyMessageEvent::eventType()
            && static_cast<SkyMessageEvent *>(event)->message() == UM_SKYUPDATE)
            ++count;
        return false;
    }
    int count = 0;
};

// Site fields of a dialog, in the order name, E, W, lon°, lon', N, S, lat°, lat', zone.
struct Shown {
    QString name;
    bool e, w;
    QString lonD, lonM;
    bool n, s;
    QString latD, latM, zone;
    // The defaulted comparison compares all ten fields at once, and operator<< below prints them
    // when a comparison fails.
    bool operator==(const Shown &) const = default;
};

// TLocEdit and TLocEdit2Edit share these ids, so the same reader serves both.
Shown shownIn(QWidget *d)
{
    return {text(d, "id101"), checked(d, "id104"), checked(d, "id105"), text(d, "id106"), text(d, "id108"),
            checked(d, "id111"), checked(d, "id112"), text(d, "id113"), text(d, "id115"), text(d, "id120")};
}

// gtest uses this to print Shown values in failure messages.
std::ostream &operator<<(std::ostream &out, const Shown &s)
{
    return out << s.name.toStdString() << (s.e ? " E" : "") << (s.w ? " W" : "") << " " << s.lonD.toStdString()
               << " " << s.lonM.toStdString() << (s.n ? " N" : "") << (s.s ? " S" : "") << " "
               << s.latD.toStdString() << " " << s.latM.toStdString() << " " << s.zone.toStdString();
}

// Each test gets its own copy of the "sites" work directory, so LOCATION.CSV and the ini written
// by the dialogs start from the shipped contents.
class SitesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workDir_.emplace("sites");
        MessageBoxes::recorded().clear();
        MessageBoxes::setAutomaticAnswer([this](const ShownBox &) { return answer_; });
        profile_ = std::make_unique<Profile>("VORU.INI");
        // updates_ sees every event delivered to sky_, the object the site dialogs post their
        // messages to.
        sky_.installEventFilter(&updates_);
    }
    void TearDown() override
    {
        MessageBoxes::setAutomaticAnswer(nullptr);
        MessageBoxes::recorded().clear();
        profile_.reset();
        workDir_.reset();
    }
    fs::path csv() const { return workDir_->path() / "LOCATION.CSV"; }
    std::vector<ShownBox> &boxes() { return MessageBoxes::recorded(); }

    std::optional<ShippedWorkDir> workDir_;
    std::unique_ptr<Profile> profile_;
    // Ok by default, so deletions are confirmed unless a test sets Cancel.
    QMessageBox::StandardButton answer_ = QMessageBox::Ok;
    QObject sky_;
    SkyUpdates updates_;
    // The dialogs read and write this default-constructed site in place.
    LocationSettings current_;  // 佐賀
};

}  // namespace

// ---- The site dialog ------------------------------------------------------------

TEST_F(SitesTest, SiteDialogMovesFromOpeningToChangedToApplied)
{
    // The dialog edits current_ in place and posts to sky_.
    TLocEdit dialog(*profile_, current_, &sky_);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "観測地の設定");
    EXPECT_EQ(shownIn(&dialog), (Shown{"佐賀", true, false, "130", "18", true, false, "33", "15", "+9"}));
    // Checks three things: whether 更新 is enabled, the text of the OK button, and whether Cancel is
    // enabled.
    auto state = [&](bool update, const char *okText, bool cancel) {
        EXPECT_EQ(enabled(&dialog, "id150"), update);
        EXPECT_EQ(child<QPushButton>(&dialog, "id1")->text(), QString::fromUtf8(okText));
        EXPECT_EQ(enabled(&dialog, "id2"), cancel);
    };
    EXPECT_EQ(dialog.state(), TLocEdit::State::Opening);
    // On opening, 更新 is off, the button reads OK, and Cancel can be used.
    state(false, "OK", true);

    // Every edit and every hemisphere click changes the state, also after 更新.
    setText(&dialog, "id101", "佐賀市");
    // Any edit moves Opening to Changed.
    EXPECT_EQ(dialog.state(), TLocEdit::State::Changed);
    // For each field: apply with 更新 (id150), then append a digit. The edit alone returns to
    // Changed and enables 更新 again.
    for (const char *edit : {"id101", "id106", "id108", "id113", "id115", "id120"}) {
        SCOPED_TRACE(edit);
        click(&dialog, "id150");
        ASSERT_EQ(dialog.state(), TLocEdit::State::Applied);
        setText(&dialog, edit, text(&dialog, edit) + "0");
        EXPECT_EQ(dialog.state(), TLocEdit::State::Changed);
        state(true, "OK", true);
    }
    // West, east, south, then north: each click follows an 更新, and each moves the state back to
    // Changed.
    for (const char *radio : {"id105", "id104", "id112", "id111"}) {
        SCOPED_TRACE(radio);
        click(&dialog, "id150");
        click(&dialog, radio);
        EXPECT_EQ(dialog.state(), TLocEdit::State::Changed);
    }

    // 更新 applies at once and asks the sky view to recompute.
    QCoreApplication::processEvents();
    updates_.count = 0;
    setText(&dialog, "id101", "ニューヨーク");
    // id105 chooses west.
    click(&dialog, "id105");
    setText(&dialog, "id106", "74");
    setText(&dialog, "id108", "0");
    setText(&dialog, "id113", "40");
    setText(&dialog, "id115", "43");
    setText(&dialog, "id120", "-5.0");
    EXPECT_NE(current_.name, "ニューヨーク");  // not before 更新
    click(&dialog, "id150");
    EXPECT_EQ(dialog.state(), TLocEdit::State::Applied);
    // After 更新, the site is already applied: 更新 is off, OK reads 閉じる, and Cancel is disabled.
    state(false, "閉じる", false);
    EXPECT_EQ(current_.name, "ニューヨーク");
    // West cleared east. North remains from the last radio click of the loop above.
    EXPECT_FALSE(current_.east);
    EXPECT_TRUE(current_.north);
    EXPECT_EQ(current_.longitudeDegrees, "74");
    EXPECT_EQ(current_.latitudeMinutes, "43");
    EXPECT_EQ(current_.timeZone, "-5.0");
    QCoreApplication::processEvents();
    // The one 更新 posts exactly one UM_SKYUPDATE, which arrives only once events are processed.
    EXPECT_EQ(updates_.count, 1);

    // Closing after 更新 (閉じる, or Esc while cancel is disabled) ends as OK.
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SitesTest, SiteDialogOkAppliesAndCancelLeavesTheSite)
{
    for (const char *button : {"id1", "id2"}) {
        SCOPED_TRACE(button);
        // Resets to the default site, 佐賀, so both buttons start from the same values.
        current_ = LocationSettings{};
        TLocEdit dialog(*profile_, current_, &sky_);
        dialog.show();
        setText(&dialog, "id101", "リマ");
        // id112 chooses south.
        click(&dialog, "id112");
        setText(&dialog, "id113", "12");
        click(&dialog, button);
        // OK copies the typed name, south and 12° into current_. Cancel leaves 佐賀, north and 33°.
        const bool ok = std::string(button) == "id1";
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(current_.name, ok ? "リマ" : "佐賀");
        EXPECT_EQ(current_.north, !ok);
        EXPECT_EQ(current_.latitudeDegrees, ok ? "12" : "33");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(updates_.count, 0);  // OK alone posts nothing; the sky view recomputes on its result
}

TEST_F(SitesTest, SiteDialogRangesPlaceAndHelp)
{
    {
        TLocEdit dialog(*profile_, current_, &sky_);
        int context = 0;
        // The context number that id9 requests is captured for the check below.
        QObject::connect(&dialog, &TLocEdit::helpRequested, [&](const QString &, int c) { context = c; });
        dialog.show();
        // Each spin button sits beside its field: longitude degrees 0–180, minutes 0–59, latitude
        // degrees 0–90, minutes 0–59, zone −13 to 13.
        const std::pair<const char *, std::pair<int, int>> ranges[] = {
            {"id107", {0, 180}}, {"id109", {0, 59}}, {"id114", {0, 90}}, {"id116", {0, 59}}, {"id121", {-13, 13}}};
        for (const auto &[id, range] : ranges) {
            SCOPED_TRACE(id);
            auto *spin = child<SpinButtons>(&dialog, id);
            EXPECT_EQ(spin->minimum(), range.first);
            EXPECT_EQ(spin->maximum(), range.second);
        }
        setText(&dialog, "id120", "13");
        // Stepping up at the maximum leaves the field at 13.
        child<SpinButtons>(&dialog, "id121")->stepUp();
        EXPECT_EQ(text(&dialog, "id120"), "13");
        EXPECT_EQ(child<QPushButton>(&dialog, "id103")->text(), "ファイルから読み込み(&F)...");
        EXPECT_EQ(child<QPushButton>(&dialog, "id118")->text(), "世界地図から設定(&M)...");
        EXPECT_EQ(child<QPushButton>(&dialog, "id150")->text(), "更新(&U)");
        click(&dialog, "id9");
        EXPECT_EQ(context, 55);
        // The position is stored when the dialog closes, by Cancel too, and the next dialog is
        // placed there.
        dialog.move(230, 140);
        click(&dialog, "id2");
    }
    // Stored in the ini under LOCATION as WindowLeft and WindowTop.
    EXPECT_EQ(ShippedWorkDir::iniValue("LOCATION", "WindowLeft"), "230");
    EXPECT_EQ(ShippedWorkDir::iniValue("LOCATION", "WindowTop"), "140");
    TLocEdit again(*profile_, current_, &sky_);
    again.show();
    EXPECT_EQ(again.pos(), QPoint(230, 140));
}

// ---- The list picker -------------------------------------------------------------

TEST_F(SitesTest, PickerPreselectsTheDisplayedSiteAndCopiesTheChosenRow)
{
    // Each row holds: name, 0 east or 1 west, longitude degrees and minutes, 1 north or 0 south,
    // latitude degrees and minutes, zone. Lines end in \r\n, and names are CP932. The third row is
    // the current site.
    writeBytes(csv(), "A,0,1,2,1,3,4,+1.0\r\nX,0,135,40,1,35,20,+9.0\r\n" + utf8ToCp932("佐賀") +
                          ",0,130,18,1,33,15,+9.0\r\nB,1,5,6,0,7,8,-3.0\r\n");
    TLocEdit dialog(*profile_, current_, &sky_);
    dialog.show();
    int preselected = -1;
    // Registered before the click, because id103 opens the picker with exec() and blocks.
    whenShown<TLocationDlg>([&](TLocationDlg *picker) {
        EXPECT_EQ(picker->windowTitle(), "観測地の一覧");
        auto *list = child<QListWidget>(picker, "id101");
        EXPECT_EQ(list->count(), 4);
        // The preselection is read before the row is changed.
        preselected = list->currentRow();
        list->setCurrentRow(1);
        click(picker, "id1");
    });
    click(&dialog, "id103");
    EXPECT_EQ(preselected, 2);  // 佐賀, the current site
    // The picked row fills the fields, zone as written in the file, but current_ is not changed
    // until OK.
    EXPECT_EQ(shownIn(&dialog), (Shown{"X", true, false, "135", "40", true, false, "35", "20", "+9.0"}));
    EXPECT_EQ(dialog.state(), TLocEdit::State::Changed);
    EXPECT_EQ(current_.name, "佐賀");  // not applied yet

    // The next opening preselects the row picked before; a double click picks.
    whenShown<TLocationDlg>([&](TLocationDlg *picker) {
        auto *list = child<QListWidget>(picker, "id101");
        preselected = list->currentRow();
        emit list->itemDoubleClicked(list->item(3));
    });
    click(&dialog, "id103");
    // The row picked last time, 1, is preselected even though the fields no longer name 佐賀.
    EXPECT_EQ(preselected, 1);
    EXPECT_EQ(shownIn(&dialog), (Shown{"X", true, false, "135", "40", true, false, "35", "20", "+9.0"}));

    // Cancel leaves the fields.
    whenShown<TLocationDlg>([&](TLocationDlg *picker) {
        // Cancel, after the selection has moved, leaves X in the fields.
        child<QListWidget>(picker, "id101")->setCurrentRow(0);
        click(picker, "id2");
    });
    click(&dialog, "id103");
    EXPECT_EQ(text(&dialog, "id101"), "X");
    // OK applies the fields, X, to current_.
    click(&dialog, "id1");
    EXPECT_EQ(current_.name, "X");
    EXPECT_EQ(current_.longitudeMinutes, "40");

    // No row of that name: row 0.
    ObservingSite display;
    display.name = "どこでもない";
    // Built directly and loaded without exec(). A display name that matches no row falls back to
    // row 0.
    TLocationDlg picker(display);
    ASSERT_TRUE(picker.load());
    EXPECT_EQ(child<QListWidget>(&picker, "id101")->currentRow(), 0);
}

TEST_F(SitesTest, PickerRefusesAFileItCannotUseWithItsMessage)
{
    // A valid row without its name; prefixing a name makes it a full line.
    const std::string row = ",0,1,2,1,3,4,+9.0\r\n";
    std::string rows200, rows201;
    // The first 200 rows, "0s" to "199s", go into rows200 and the 201st into rows201; joining them
    // gives rows201 all 201 rows.
    for (int i = 0; i < 201; ++i)
        (i < 200 ? rows200 : rows201) += std::to_string(i) + "s" + row;
    rows201 = rows200 + rows201;
    struct Case {
        const char *what;
        std::optional<std::string> bytes;  // none: no file
        const char *text;
        const char *caption;
    };
    // A 64-byte name is refused (63 fits, see the record editor test). 201 rows are refused while
    // 200 load. Blank or too short lines give no rows.
    const Case cases[] = {
        {"no file", std::nullopt, "ファイルが見つかりません．-  LOCATION.CSV", "ファイルのオープンに失敗しました"},
        {"64-byte name", "ok" + row + std::string(64, 'n') + row, "観測地名が長すぎます．",
         "観測地データの読み込みに失敗しました."},
        {"201 rows", rows201, "データ数が多すぎます．", "観測地データの読み込みに失敗しました"},
        {"no rows", std::string("\r\nshort,line\r\n"), "観測地データが存在しません", "観測地データの読み込みに失敗しました"},
        {"200 rows", rows200, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no file and then writes its bytes, if any.
        fs::remove(csv());
        if (c.bytes)
            writeBytes(csv(), *c.bytes);
        boxes().clear();
        ObservingSite display;
        TLocationDlg picker(display);
        if (!c.text) {
            ASSERT_TRUE(picker.load());
            EXPECT_EQ(child<QListWidget>(&picker, "id101")->count(), 200);
            EXPECT_TRUE(boxes().empty());
            continue;
        }
        // Because loading fails, exec() returns Rejected without waiting for input, and one
        // exclamation box says why.
        EXPECT_EQ(picker.exec(), QDialog::Rejected);  // closes at once, nothing shown
        EXPECT_EQ(child<QListWidget>(&picker, "id101")->count(), 0);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes()[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(boxes()[0].icon, MessageIcon::Exclamation);
    }
}

// ---- The list editor ---------------------------------------------------------------

TEST_F(SitesTest, ListEditorAddsEditsDeletesAndMovesRowsWithItsButtonStates)
{
    // Three rows, kept to compare the file before and after OK.
    const std::string original = "A,0,1,2,1,3,4,+1.0\r\nB,1,5,6,0,7,8,-3.0\r\nC,0,9,10,1,11,12,+5.5\r\n";
    writeBytes(csv(), original);
    TLocEdit2 editor;
    ASSERT_TRUE(editor.load());
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "観測地の編集");
    auto *list = child<QListWidget>(&editor, "id101");
    auto names = [&] {
        std::string all;
        for (int i = 0; i < list->count(); ++i)
            all += list->item(i)->text().toStdString() + (i + 1 < list->count() ? " " : "");
        return all;
    };
    // Expected enabled states of up (id106), down (id105), delete (id102) and edit (id103).
    auto buttons = [&](bool up, bool down, bool del, bool edit) {
        EXPECT_EQ(enabled(&editor, "id106"), up);
        EXPECT_EQ(enabled(&editor, "id105"), down);
        EXPECT_EQ(enabled(&editor, "id102"), del);
        EXPECT_EQ(enabled(&editor, "id103"), edit);
    };
    EXPECT_EQ(names(), "A B C");
    EXPECT_EQ(list->currentRow(), 0);
    // With the first row selected, only up is off.
    buttons(false, true, true, true);

    // Add: a new row before the selected one, no hemisphere chosen.
    list->setCurrentRow(1);
    buttons(true, true, true, true);
    Shown added{};
    // Add (id107) opens the record dialog titled 観測地の追加 with a default name, empty numbers and no
    // hemisphere. The world map (id118) is off, the file button (id103) is on, and there is no 更新.
    whenShown<TLocEdit2Edit>([&](TLocEdit2Edit *record) {
        EXPECT_EQ(record->windowTitle(), "観測地の追加");
        added = shownIn(record);
        EXPECT_FALSE(enabled(record, "id118"));
        EXPECT_TRUE(enabled(record, "id103"));
        EXPECT_EQ(record->findChild<QWidget *>("id150"), nullptr);
        click(record, "id1");
    });
    click(&editor, "id107");
    // The new row goes before selected row 1 and becomes the selection.
    EXPECT_EQ(added, (Shown{"新しい観測地", false, false, "", "", false, false, "", "", ""}));
    EXPECT_EQ(names(), "A 新しい観測地 B C");
    EXPECT_EQ(list->currentRow(), 1);

    // Edit (by double click) the new row.
    whenShown<TLocEdit2Edit>([&](TLocEdit2Edit *record) {
        EXPECT_EQ(record->windowTitle(), "観測地の編集");
        setText(record, "id101", "D");
        setText(record, "id106", "20");
        click(record, "id1");
    });
    // A double click edits the row it is on; only the name and the longitude degrees change.
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(names(), "A D B C");
    EXPECT_EQ(list->currentRow(), 1);

    // Down to the end, then up to the top.
    click(&editor, "id105");
    // Down twice from row 1: A D B C, then A B D C, then A B C D. At the end, down is off.
    click(&editor, "id105");
    EXPECT_EQ(names(), "A B C D");
    buttons(true, false, true, true);
    // Up three times carries D to the top, where up is off.
    for (int i = 0; i < 3; ++i)
        click(&editor, "id106");
    EXPECT_EQ(names(), "D A B C");
    buttons(false, true, true, true);

    // Delete asks first; the row before (or the first) is selected after.
    list->setCurrentRow(2);
    answer_ = QMessageBox::Cancel;
    // With the Cancel answer, the box asks and nothing is removed.
    click(&editor, "id102");
    EXPECT_EQ(names(), "D A B C");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "観測地 B を削除します\nよろしいですか？");
    EXPECT_EQ(boxes()[0].caption, "観測地の削除");
    EXPECT_EQ(boxes()[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    answer_ = QMessageBox::Ok;
    // Deleting row 2 (B) selects row 1, the row before it.
    click(&editor, "id102");
    EXPECT_EQ(names(), "D A C");
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(0);
    // Deleting row 0 selects the new row 0.
    click(&editor, "id102");
    EXPECT_EQ(names(), "A C");
    EXPECT_EQ(list->currentRow(), 0);

    // Nothing reached the file yet; OK writes the list in its order.
    EXPECT_EQ(fileBytes(csv()), original);
    click(&editor, "id1");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // OK writes the rows in list order with \r\n.
    EXPECT_EQ(fileBytes(csv()), "A,0,1,2,1,3,4,+1.0\r\nC,0,9,10,1,11,12,+5.5\r\n");
}

TEST_F(SitesTest, ListEditorWritesANewRowWithoutHemispheresAsWestAndSouth)
{
    writeBytes(csv(), "A,0,1,2,1,3,4,+1.0\r\n");
    TLocEdit2 editor;
    ASSERT_TRUE(editor.load());
    editor.show();
    // Accepts the new record unchanged.
    whenShown<TLocEdit2Edit>([](TLocEdit2Edit *record) { click(record, "id1"); });
    click(&editor, "id107");
    click(&editor, "id1");
    // Empty numbers are written as 0 and the zone as "+0.0". With no hemisphere, the flags are
    // written 1 and 0, west and south. The row comes first because it was added before row 0.
    EXPECT_EQ(fileBytes(csv()), utf8ToCp932("新しい観測地") + ",1,0,0,0,0,0,+0.0\r\nA,0,1,2,1,3,4,+1.0\r\n");
}

TEST_F(SitesTest, ListEditorCancelLeavesTheFileUntouched)
{
    // The shipped list from the fixture's work directory.
    const std::string original = fileBytes(csv());  // the shipped list
    ASSERT_FALSE(original.empty());
    for (const char *how : {"cancel", "close box"}) {
        SCOPED_TRACE(how);
        TLocEdit2 editor;
        ASSERT_TRUE(editor.load());
        editor.show();
        answer_ = QMessageBox::Ok;
        // Three changes, all held in memory: delete the first row (confirmed with Ok), move one
        // down, and add one.
        click(&editor, "id102");
        click(&editor, "id105");
        whenShown<TLocEdit2Edit>([](TLocEdit2Edit *record) { click(record, "id1"); });
        click(&editor, "id107");
        // The Cancel button and the close box both reject and leave the file unchanged byte for
        // byte.
        if (std::string(how) == "cancel")
            click(&editor, "id2");
        else
            editor.close();
        EXPECT_EQ(editor.result(), QDialog::Rejected);
        EXPECT_EQ(fileBytes(csv()), original);
    }
}

TEST_F(SitesTest, ListEditorOpeningFailuresAndEmptyList)
{
    fs::remove(csv());
    {
        TLocEdit2 editor;
        // exec() returns Rejected at once, with the same message as the picker.
        EXPECT_EQ(editor.exec(), QDialog::Rejected);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "ファイルが見つかりません．-  LOCATION.CSV");
        EXPECT_EQ(boxes()[0].caption, "ファイルのオープンに失敗しました");
    }
    boxes().clear();
    writeBytes(csv(), std::string(64, 'n') + ",0,1,2,1,3,4,+9.0\r\n");
    {
        TLocEdit2 editor;
        EXPECT_EQ(editor.exec(), QDialog::Rejected);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "観測地名が長すぎます．");
        EXPECT_EQ(boxes()[0].caption, "観測地データの読み込みに失敗しました.");
    }
    // No row limit in the editor.
    std::string many;
    // 250 rows load, while the picker refuses more than 200.
    for (int i = 0; i < 250; ++i)
        many += std::to_string(i) + "s,0,1,2,1,3,4,+9.0\r\n";
    writeBytes(csv(), many);
    {
        TLocEdit2 editor;
        ASSERT_TRUE(editor.load());
        EXPECT_EQ(child<QListWidget>(&editor, "id101")->count(), 250);
    }
    // An empty file opens an empty list with only 追加 usable.
    writeBytes(csv(), "");
    TLocEdit2 editor;
    ASSERT_TRUE(editor.load());
    // An empty list leaves up, down, delete and edit off, and only add on.
    for (const char *id : {"id106", "id105", "id102", "id103"})
        EXPECT_FALSE(enabled(&editor, id)) << id;
    EXPECT_TRUE(enabled(&editor, "id107"));
}

TEST_F(SitesTest, ListEditorKeepsTheOldFileAndTheEditsWhenTheWriteFails)
{
    const std::string original = fileBytes(csv());
    TLocEdit2 editor;
    ASSERT_TRUE(editor.load());
    editor.show();
    answer_ = QMessageBox::Ok;
    click(&editor, "id102");
    const std::size_t rows = editor.sites().size();
    fs::create_directory(workDir_->path() / "LOCATION.CSV.tmp");  // the temporary file cannot be made
    boxes().clear();
    click(&editor, "id1");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "恐らくディスクの用意ができていません．-  LOCATION.CSV");
    EXPECT_EQ(boxes()[0].caption, "ファイルのオープンに失敗しました");
    // After the failure, the editor stays open with the deleted row still gone, and LOCATION.CSV
    // keeps its old bytes.
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.sites().size(), rows);
    EXPECT_EQ(fileBytes(csv()), original);

    // With the path free, the same OK writes and closes, and reading the file back gives the
    // editor's rows.
    fs::remove(workDir_->path() / "LOCATION.CSV.tmp");
    click(&editor, "id1");
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(readSiteList(csv(), std::nullopt).sites, editor.sites());
}

TEST_F(SitesTest, RecordEditorRefusesNamesTheListCouldNotReadBack)
{
    ObservingSite buffer;
    buffer.name = "old";
    // The buffer is written only when the dialog accepts.
    TLocEdit2Edit record(buffer, QStringLiteral("観測地の編集"));
    record.show();
    // 64 characters: refused with a box, the dialog stays open, and the buffer keeps "old".
    setText(&record, "id101", QString(64, 'x'));
    click(&record, "id1");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "観測地名が長すぎます．");
    EXPECT_TRUE(record.isVisible());
    EXPECT_EQ(buffer.name, "old");
    // A comma would split the name into another CSV field on reading back, so it is refused with a
    // second box.
    setText(&record, "id101", "a,b");
    click(&record, "id1");
    EXPECT_EQ(boxes().size(), 2u);
    // 63 characters is accepted without a box and copied into the buffer.
    setText(&record, "id101", QString(63, 'x'));
    click(&record, "id1");
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_EQ(buffer.name, std::string(63, 'x'));
}

// ---- The world map -----------------------------------------------------------------

TEST_F(SitesTest, WorldMapShowsThePositionOfThePixelUnderTheMouse)
{
    // Longitude, latitude and two flags. As the checks below bear out, (1, 1) here means east and
    // north.
    MapPosition position{130.3, 33.25, 1, 1};
    TLocMap dialog(position);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "世界地図から設定");
    TWorldMap *map = child<TWorldMap>(&dialog, "id6");
    // The expected pixels fit x = (E longitude + 30) / 360 × 499 and y = (90 − N latitude) / 180 ×
    // 292. For example, 130.3 E gives 160.3 / 360 × 499 ≈ 222, and 33.25 N gives 56.75 / 180 × 292
    // ≈ 92.
    ASSERT_EQ(map->mapWidth(), 500);
    ASSERT_EQ(map->mapHeight(), 293);
    EXPECT_EQ(map->marker(), (MapPixel{222, 92}));
    EXPECT_TRUE(child<QLineEdit>(&dialog, "id101")->isReadOnly());

    // Sends a mouse event at a map pixel, shifted by the frame width, since widget coordinates
    // include the frame.
    auto press = [&](QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPoint at = pixel + QPoint(TWorldMap::kFrame, TWorldMap::kFrame);
        QMouseEvent event(type, QPointF(at), QPointF(map->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &event);
    };
    press(QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    // Pixel (0, 0) is the top left corner of the map: 30 W, 90 N.
    EXPECT_EQ(text(&dialog, "id101"), "W   30.0   N   90.0");
    EXPECT_TRUE(map->dragging());
    // Dragging: the marker follows inside the map and stays when the mouse leaves it.
    press(QEvent::MouseMove, {42, 146}, Qt::NoButton, Qt::LeftButton);
    // Column 42 gives 42 / 499 × 360 − 30 ≈ 0.3 E. Row 146 is half of 292, the equator, shown as S
    // 0.0.
    EXPECT_EQ(text(&dialog, "id101"), "E    0.3   S    0.0");
    EXPECT_EQ(map->cursor().shape(), Qt::CrossCursor);
    // Outside the map, the marker keeps the last point inside and the cursor turns back to an
    // arrow.
    press(QEvent::MouseMove, {-2, 300}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(map->marker(), (MapPixel{42, 146}));
    EXPECT_EQ(map->cursor().shape(), Qt::ArrowCursor);
    press(QEvent::MouseButtonRelease, {-2, 300}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(map->dragging());
    // Moving without a held button does not move the marker.
    press(QEvent::MouseMove, {300, 20}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(map->marker(), (MapPixel{42, 146}));  // no drag, no move

    // Cancel leaves the shared values; OK writes the marked position.
    click(&dialog, "id2");
    // Cancel leaves the shared position as it was.
    EXPECT_EQ(position, (MapPosition{130.3, 33.25, 1, 1}));
    TLocMap again(position);
    again.show();
    // setMarker places the marker directly. OK writes pixel (0, 0) as 30 and 90, with flags 0
    // (west) and 1 (north).
    child<TWorldMap>(&again, "id6")->setMarker({0, 0});
    click(&again, "id1");
    EXPECT_EQ(position, (MapPosition{30, 90, 0, 1}));
}

TEST_F(SitesTest, WorldMapPaintsFrameEquatorAndMarker)
{
    MapPosition position{135.5, 35, 1, 1};
    TLocMap dialog(position);
    dialog.show();
    TWorldMap *map = child<TWorldMap>(&dialog, "id6");
    const QImage shot = map->grab().toImage();
    // f shifts map coordinates to pixels of the grabbed widget.
    const int f = TWorldMap::kFrame, w = map->mapWidth(), h = map->mapHeight();
    auto at = [&](int x, int y) { return QColor(shot.pixel(x + f, y + f)); };
    // The sunken frame.
    EXPECT_EQ(at(10, -1), QColor(Qt::black));
    EXPECT_EQ(at(-1, 10), QColor(Qt::black));
    EXPECT_EQ(at(w, 10), QColor(192, 192, 192));
    EXPECT_EQ(at(10, h), QColor(192, 192, 192));
    EXPECT_EQ(at(10, -2), QColor(128, 128, 128));
    EXPECT_EQ(at(-2, 10), QColor(128, 128, 128));
    EXPECT_EQ(at(w + 1, 10), QColor(Qt::white));
    EXPECT_EQ(at(10, h + 1), QColor(Qt::white));
    // The equator across the whole width.
    for (int x : {0, 100, 250, w - 1})
        EXPECT_EQ(at(x, h / 2), QColor(Qt::red)) << x;
    // The marker: red ring, white inside.
    const MapPixel m = *map->marker();
    // The marker has a white centre, with red two pixels up and two pixels left.
    EXPECT_EQ(at(m.x, m.y), QColor(Qt::white));
    EXPECT_EQ(at(m.x, m.y - 2), QColor(Qt::red));
    EXPECT_EQ(at(m.x - 2, m.y), QColor(Qt::red));
    // The map itself: land at the middle of Australia, sea in the mid-Pacific.
    const MapPixel australia = mapPixelOf({134, 25, 1, 0}, w, h);
    const MapPixel pacific = mapPixelOf({150, 10, 0, 1}, w, h);
    // mapPixelOf gives the pixel of a position. Land is black and sea is white.
    EXPECT_EQ(at(australia.x, australia.y), QColor(Qt::black));
    EXPECT_EQ(at(pacific.x, pacific.y), QColor(Qt::white));
}

TEST_F(SitesTest, ASiteGoesThroughTheWorldMapAndBackWithinOnePixel)
{
    TLocEdit dialog(*profile_, current_, &sky_);
    dialog.show();
    // 135°30' E, 35°0' N.
    setText(&dialog, "id106", "135");
    setText(&dialog, "id108", "30");
    setText(&dialog, "id113", "35");
    setText(&dialog, "id115", "0");
    QString shown;
    whenShown<TLocMap>([&](TLocMap *map) {
        shown = text(map, "id101");
        click(map, "id1");  // without moving the marker
    });
    click(&dialog, "id118");
    // The marker lands at 165.5 / 360 × 499 ≈ 229 and 55 / 180 × 292 ≈ 89. Going back, 90 − 89 /
    // 292 × 180 ≈ 35.1 N.
    EXPECT_EQ(shown, "E  135.2   N   35.1");
    EXPECT_EQ(text(&dialog, "id106"), "135");
    const int minutes = text(&dialog, "id108").toInt();
    // One pixel spans 360 / 499 ≈ 0.72°, so the minutes may move from the typed 30 by up to 0.72 ×
    // 60.
    EXPECT_NEAR(minutes, 30, 0.72 * 60);
    EXPECT_EQ(minutes, 12);  // 229 / 499 × 360 − 30 = 135.21°
    EXPECT_TRUE(checked(&dialog, "id104"));
    EXPECT_TRUE(checked(&dialog, "id111"));
    // The map's result counts as an edit.
    EXPECT_EQ(dialog.state(), TLocEdit::State::Changed);

    // Cancel on the map leaves the fields.
    setText(&dialog, "id106", "10");
    // id105 chooses west, so the check after Cancel shows the hemisphere kept too.
    click(&dialog, "id105");
    whenShown<TLocMap>([](TLocMap *map) {
        child<TWorldMap>(map, "id6")->setMarker({400, 10});
        click(map, "id2");
    });
    click(&dialog, "id118");
    EXPECT_EQ(text(&dialog, "id106"), "10");
    EXPECT_TRUE(checked(&dialog, "id105"));

    // A point in the south-west comes back as W and S.
    whenShown<TLocMap>([](TLocMap *map) {
        child<TWorldMap>(map, "id6")->setMarker({430, 200});
        click(map, "id1");
    });
    click(&dialog, "id118");
    EXPECT_TRUE(checked(&dialog, "id105"));
    EXPECT_TRUE(checked(&dialog, "id112"));
    // Pixel (430, 200) by the same fit: 430 / 499 × 360 − 30 ≈ 280.2, past 180, so about 79.8 W;
    // and 90 − 200 / 292 × 180 ≈ −33.3, so 33.3 S. The fields take the whole degrees.
    const MapPosition p = mapPositionAt({430, 200}, 500, 293);
    EXPECT_EQ(text(&dialog, "id106").toInt(), static_cast<int>(p.longitude));
    EXPECT_EQ(text(&dialog, "id113").toInt(), static_cast<int>(p.latitude));
}

// ---- The sky view --------------------------------------------------------------------

class SiteViewTest : public ::testing::Test {
protected:
    // A separate "siteview" work directory. Every box is answered Ok.
    void SetUp() override
    {
        workDir_.emplace("siteview");
        MessageBoxes::setAutomaticAnswer([](const ShownBox &) { return QMessageBox::Ok; });
    }
    void TearDown() override
    {
        MessageBoxes::setAutomaticAnswer(nullptr);
        workDir_.reset();
    }
    // A 640 × 480 view, set up and shown. A failed setUp is recorded, but the view is still
    // returned.
    std::unique_ptr<TStarWin> startView()
    {
        auto w = std::make_unique<TStarWin>();
        w->resize(640, 480);
        int code = 0;
        EXPECT_TRUE(w->setUp(&code));
        w->show();
        return w;
    }
    std::optional<ShippedWorkDir> workDir_;
};

TEST_F(SiteViewTest, ANewSiteShowsItsNameStartsTheTrailsAfreshAndRecomputesTheSky)
{
    auto w = startView();
    Settings &settings = w->model().settings;
    settings.time = {"2026", "1", "15", "21", "0"};
    settings.view.kiseki = 1;  // trails kept across redraws
    w->redraw();
    const QImage saga = w->picture();
    QString pane;
    QObject::connect(w.get(), &TStarWin::siteChanged, [&](const QString &name) { pane = name; });

    // storeSite copies the site into the view's location settings, and applySiteChange then does
    // what the view does after a new site.
    storeSite(settings.location, ObservingSite{"74", "0", "ニューヨーク", "40", "43", "-5.0", 0, 1, 1, 0});
    applySiteChange(*w);
    EXPECT_EQ(pane, "ニューヨーク");
    // The date text keeps the same civil time rather than converting it to the new zone.
    EXPECT_EQ(w->frameStatus().dateText, "2026/ 1/15 21:00");  // the civil time stays
    const QImage newYork = w->picture();
    // Same time, different place, so a different sky.
    EXPECT_NE(newYork, saga);
    // Nothing of Saga's sky is left in the trails: drawing again afresh
    // gives the same picture.
    w->discardTrails();
    w->redraw();
    EXPECT_EQ(w->picture(), newYork);
}

TEST_F(SiteViewTest, TheSiteCommandOfTheViewAppliesOnOk)
{
    auto w = startView();
    EXPECT_TRUE(w->commandEnabled(cmd::SiteDialog));
    EXPECT_TRUE(w->commandEnabled(cmd::SiteEditor));
    QString pane;
    QObject::connect(w.get(), &TStarWin::siteChanged, [&](const QString &name) { pane = name; });
    const SimulatedTime time = w->model().settings.time;
    // Nested answers: once the site dialog is up, the picker answer is registered. Clicking id103
    // then opens the picker with exec(), the inner timer picks ニューヨーク from the shipped list, and
    // OK applies it.
    whenShown<TLocEdit>([](TLocEdit *dialog) {
        whenShown<TLocationDlg>([](TLocationDlg *picker) {
            auto *list = child<QListWidget>(picker, "id101");
            const auto found = list->findItems("ニューヨーク", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found[0]);
            click(picker, "id1");
        });
        click(dialog, "id103");
        click(dialog, "id1");
    });
    w->command(cmd::SiteDialog);
    EXPECT_EQ(pane, "ニューヨーク");
    // Changing the site leaves the simulated time untouched.
    EXPECT_EQ(w->model().settings.time, time);
    const LocationSettings &site = w->model().settings.location;
    EXPECT_FALSE(site.east);
    EXPECT_EQ(site.longitudeDegrees, "74");
    EXPECT_EQ(site.timeZone, "-5.0");

    // Cancel changes nothing.
    pane.clear();
    whenShown<TLocEdit>([](TLocEdit *dialog) {
        setText(dialog, "id101", "X");
        click(dialog, "id2");
    });
    w->command(cmd::SiteDialog);
    // Cancel emits no siteChanged, and the site keeps its name.
    EXPECT_TRUE(pane.isEmpty());
    EXPECT_EQ(site.name, "ニューヨーク");

    // The list editor's command only rewrites the file.
    whenShown<TLocEdit2>([](TLocEdit2 *editor) {
        editor->moveRow(1);
        click(editor, "id1");
    });
    // The editor command only rewrites LOCATION.CSV. Afterwards the first two names are 青森 and 札幌,
    // and the current site stays as it was.
    w->command(cmd::SiteEditor);
    const std::vector<ObservingSite> rows = readSiteList("LOCATION.CSV", std::nullopt).sites;
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "青森");
    EXPECT_EQ(rows[1].name, "札幌");
    EXPECT_EQ(site.name, "ニューヨーク");
}

TEST_F(SiteViewTest, UpdateShowsTheNewSiteInTheStatusBarWhileTheDialogIsOpen)
{
    // A main frame with its status bar and sky view. The site pane starts at 佐賀.
    TMainFrame frame;
    int code = 0;
    ASSERT_TRUE(frame.setUp(&code));
    frame.show();
    auto *pane = frame.statusBar()->findChild<QLabel *>("sitePane");
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(), "佐賀");
    TStarWin &view = *frame.starWin();
    // Trails are kept, so a left-over trail of Saga's sky would show in the later picture.
    view.model().settings.time = {"2026", "12", "13", "12", "0"};
    view.model().settings.view.kiseki = 1;  // trails kept across redraws
    view.redraw();
    const QString sagaSun = view.frameStatus().sunAltitudeText;

    QString paneWhileOpen;
    QString sunWhileOpen;
    QImage pictureWhileOpen;
    bool stillOpen = false;
    whenShown<TLocEdit>([&](TLocEdit *dialog) {
        setText(dialog, "id101", "ニューデリー");
        setText(dialog, "id106", "77");
        setText(dialog, "id108", "12");
        setText(dialog, "id113", "28");
        setText(dialog, "id115", "36");
        setText(dialog, "id120", "+5.5");
        click(dialog, "id150");
        QCoreApplication::processEvents();  // the posted UM_SKYUPDATE arrives
        stillOpen = dialog->isVisible();
        paneWhileOpen = pane->text();
        sunWhileOpen = view.frameStatus().sunAltitudeText;
        pictureWhileOpen = view.picture();
        click(dialog, "id1");  // 閉じる
    });
    view.command(cmd::SiteDialog);
    // 更新 does not close the dialog; only the later 閉じる click does.
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(paneWhileOpen, "ニューデリー");
    EXPECT_NE(sunWhileOpen, sagaSun);  // and the sky is New Delhi's already
    // The pane keeps the new name after the dialog has closed.
    EXPECT_EQ(pane->text(), "ニューデリー");
    // No trail of Saga's sky was left by 更新: closing starts the trails
    // afresh and draws the same picture.
    EXPECT_EQ(view.picture(), pictureWhileOpen);
}

TEST_F(SiteViewTest, AFreshStartShowsTheSameCivilTimeAtSagaWhateverTheComputersZone)
{
    // The TZ value is copied at once, because the pointer from getenv may not survive setenv; it
    // is restored after the loop.
    const char *saved = std::getenv("TZ");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    std::vector<SimulatedTime> started;
    std::vector<SimulatedTime> expected;
    for (const char *zone : {"UTC", "Asia/Tokyo"}) {
        // setenv and tzset are POSIX. tzset makes the C library read the new TZ.
        setenv("TZ", zone, 1);
        tzset();
        const LocationSettings saga;
        // Taking siteTimeNow(saga) before and after the start brackets the view's start time, in
        // case a minute turns during setUp.
        const SimulatedTime before = siteTimeNow(saga);
        auto w = startView();
        started.push_back(w->model().settings.time);
        const SimulatedTime after = siteTimeNow(saga);
        // The view must start at the site's time, taken either before or after setUp.
        EXPECT_TRUE(started.back() == before || started.back() == after) << zone;
        expected.push_back(before);
        EXPECT_EQ(w->model().settings.location.name, "佐賀");
    }
    if (previous)
        setenv("TZ", previous->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // Unless a minute turned between the two starts, they agree exactly.
    if (expected[0] == expected[1]) {
        // Equal brackets mean no minute turned, so the starts under UTC and Asia/Tokyo must match
        // exactly.
        EXPECT_EQ(started[0], started[1]);
    }
}
