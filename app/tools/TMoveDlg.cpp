/*
 * Searches the catalogue for an object to move to. The category radio buttons, the observable
 * check box and the typed text all feed fillList, which rebuilds entries_ through entriesFor and
 * shows it row for row, so a list row is also an entries_ index. The dialog's state is restored
 * from the static transfer record before any signal is connected, and written back only in accept,
 * so a cancelled opening leaves the record as it was. The event filter lets the arrow and page
 * keys in the text field walk the list.
 */
#include "tools/TMoveDlg.h"

#include "tools/DialogButton.h"

#include "catalogue/Catalogue.h"
#include "common/Cp932.h"
#include "common/SearchText.h"
#include "sky/StarDesignation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace nocturva {
namespace {

constexpr const char *kSection = "MOVE";
constexpr int kHelpContext = 16;

// One radio button: the category it selects, its object name and its label.
struct Radio {
    SearchCategory category;
    const char *id;
    const char *text;
};
// In the order of the transfer record.
constexpr std::array<Radio, 5> kRadios{
    Radio{SearchCategory::DeepSky, "id105", "星雲・星団"},
    Radio{SearchCategory::Constellations, "id104", "星座"},
    Radio{SearchCategory::SolarSystem, "id106", "太陽系惑星"},
    Radio{SearchCategory::Comets, "id107", "彗星"},
    Radio{SearchCategory::Stars, "id108", "恒星"},
};
// Index in kRadios of the constellations button, checked when the record has no button checked, as
// on the first opening.
constexpr std::size_t kConstellationRadio = 1;
// The order the buttons stand in the group.
constexpr std::array<std::size_t, 5> kShownOrder{1, 0, 2, 3, 4};

QString display(const std::string &cp932)
{
    // Entry texts are CP932 and are converted to UTF-8 before they become a QString.
    return QString::fromStdString(cp932ToUtf8(cp932));
}

}  // namespace

TMoveDlg::Transfer &TMoveDlg::transfer()
{
    // A function-local static, created on first use and shared by every TMoveDlg of the run.
    static Transfer record;
    return record;
}

void TMoveDlg::resetTransfer()
{
    // A value-initialised record has every radio at 0, so the next opening falls back to the
    // constellations.
    transfer() = Transfer{};
}

TMoveDlg::TMoveDlg(Profile &profile, const Catalogue &catalogue, const Projection &projection, QWidget *parent)
    : ToolWindow(profile, kSection, parent, Qt::Dialog),
      catalogue_(catalogue),
      projection_(projection),
      observable_(new QCheckBox(QStringLiteral("観測可能な天体"), this)),
      typed_(new QLineEdit(this)),
      list_(new QListWidget(this)),
      ok_(button("id1", QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("天体の検索"));
    observable_->setObjectName("id103");
    typed_->setObjectName("id109");
    typed_->setPlaceholderText(QStringLiteral("名前・符号で絞り込み"));
    typed_->setToolTip(QStringLiteral("かな・漢字・英字の一部で一覧を絞り込みます\n"
                                      "恒星では符号も使えます (例: α Ori, alf Ori, 58 Ori, HR 2061)"));
    typed_->setClearButtonEnabled(true);
    typed_->installEventFilter(this);
    list_->setObjectName("id101");
    list_->setSortingEnabled(false);
    list_->setMinimumSize(300, 280);

    auto *group = new QGroupBox(QStringLiteral("分類"), this);
    auto *groupLayout = new QVBoxLayout(group);
    for (std::size_t i = 0; i < kRadios.size(); ++i) {
        // radios_ follows kRadios index for index, so radios_[i] and record.radios[i] describe the
        // same button.
        radios_[i] = new QRadioButton(QString::fromUtf8(kRadios[i].text), group);
        radios_[i]->setObjectName(kRadios[i].id);
    }
    for (std::size_t i : kShownOrder)
        groupLayout->addWidget(radios_[i]);

    QPushButton *cancel = button("id2", QStringLiteral("キャンセル"), this);
    QPushButton *help = button("id9", QStringLiteral("ヘルプ"), this);
    ok_->setDefault(true);

    auto *side = new QVBoxLayout;
    side->addWidget(group);
    side->addWidget(observable_);
    side->addStretch();
    side->addWidget(ok_);
    side->addWidget(cancel);
    side->addWidget(help);
    auto *left = new QVBoxLayout;
    left->addWidget(typed_);
    left->addWidget(list_);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);

    // The record's state, then the list.
    const Transfer &record = transfer();
    bool anyChecked = false;
    for (std::size_t i = 0; i < radios_.size(); ++i) {
        radios_[i]->setChecked(record.radios[i] == 1);
        anyChecked = anyChecked || record.radios[i] == 1;
    }
    if (!anyChecked)
        radios_[kConstellationRadio]->setChecked(true);
    observable_->setChecked(record.observable == 1);
    // The text is restored before the list is built, so the first list is already narrowed;
    // selectAll lets the first key typed replace it.
    typed_->setText(record.typed);
    typed_->selectAll();
    // No signal is connected yet, so the restoring setChecked and setText calls trigger no refill;
    // this single call builds the list.
    fillList();
    // The line chosen last time, while it is still in the list.
    for (int row = 0; !record.selection.isEmpty() && row < list_->count(); ++row) {
        // Matching is by the shown text and the first equal row wins; when the text is gone, the
        // row 0 that fillList selected stays current.
        if (list_->item(row)->text() == record.selection) {
            selectRow(row);
            break;
        }
    }

    for (QRadioButton *radio : radios_)
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            // Switching buttons emits toggled twice, off for the old one and on for the new one;
            // refilling only on "on" gives one rebuild per switch.
            if (on)
                fillList();
        });
    connect(observable_, &QCheckBox::toggled, this, [this] { fillList(); });
    connect(typed_, &QLineEdit::textChanged, this, [this] { fillList(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // Makes the clicked row current so that accept takes that row.
        list_->setCurrentItem(item);
        accept();
    });
    connect(ok_, &QPushButton::clicked, this, &TMoveDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TMoveDlg::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("VORU.HLP"), kHelpContext); });
    typed_->setFocus();
}

SearchCategory TMoveDlg::category() const
{
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (radios_[i]->isChecked())
            return kRadios[i].category;
    // Reached only when no button is checked.
    return SearchCategory::Constellations;
}

std::vector<SearchEntry> TMoveDlg::entriesFor(SearchCategory shown) const
{
    const bool observableOnly = observable_->isChecked();
    const std::string typed = typed_->text().toStdString();
    // searchList gives the category's entries under the observable filter; the typed text narrows
    // them below.
    std::vector<SearchEntry> entries = searchList(catalogue_, projection_, shown, observableOnly);
    // A designation of any catalogue star keeps that star's named line, or
    // offers the star itself first.
    const std::optional<int> designated =
        shown == SearchCategory::Stars ? findStarByDesignation(catalogue_, typed) : std::nullopt;
    std::erase_if(entries, [&](const SearchEntry &e) {
        // An entry is removed when it neither matches the typed text nor points at the designated
        // star.
        return !entryMatchesTyped(catalogue_, e, typed) && !(designated && entryStarIndex(catalogue_, e) == *designated);
    });
    if (designated) {
        const bool listed = std::any_of(entries.begin(), entries.end(), [&](const SearchEntry &e) {
            return entryStarIndex(catalogue_, e) == *designated;
        });
        SearchEntry entry{SearchCategory::Stars, -1, *designated,
                          utf8ToCp932(starDesignationText(catalogue_, *designated))};
        // The designated star goes to the top only when no remaining entry points at it, and with
        // the filter on only when isObservable accepts it.
        if (!listed && (!observableOnly || isObservable(catalogue_, projection_, entry)))
            entries.insert(entries.begin(), std::move(entry));
    }
    return entries;
}

void TMoveDlg::fillList()
{
    entries_ = entriesFor(category());
    // Typed text that names nothing here may name something of another
    // category ("どせい" while the constellations are shown): show that one.
    if (entries_.empty() && !typed_->text().trimmed().isEmpty()) {
        // The other categories are tried in shown order and the first with entries wins; with the
        // constellations shown that is deep sky, then solar system, comets and stars.
        for (std::size_t i : kShownOrder) {
            if (radios_[i]->isChecked())
                continue;
            std::vector<SearchEntry> other = entriesFor(kRadios[i].category);
            if (other.empty())
                continue;
            // The blocker stops the new button's toggled(true) from calling fillList again from
            // inside this call, which builds the list itself.
            const QSignalBlocker blocker(radios_[i]);
            radios_[i]->setChecked(true);  // the group's other button goes off
            entries_ = std::move(other);
            break;
        }
    }

    list_->clear();
    for (const SearchEntry &e : entries_)
        list_->addItem(display(e.text));
    // The first row is selected after each rebuild; on an empty list selectRow does nothing.
    selectRow(0);
    // With no rows there is nothing to take, so OK is disabled.
    ok_->setEnabled(!entries_.empty());
}

void TMoveDlg::selectRow(int row)
{
    // Rows out of range are ignored, so callers may pass 0 on an empty list.
    if (row < 0 || row >= list_->count())
        return;
    list_->setCurrentRow(row);
    list_->scrollToItem(list_->item(row));
}

bool TMoveDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Up and down in the text field walk the list, so that a name can be
    // typed, picked and taken without the mouse.
    if (watched == typed_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            // One row per arrow key and ten per page key.
            const int step = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : key == Qt::Key_PageDown ? 10 : -10;
            // Example: with five rows and row 3 current, PageDown gives 13, clamped to 4; on an
            // empty list the range is 0 to 0 and selectRow(0) is ignored.
            selectRow(std::clamp(list_->currentRow() + step, 0, std::max(0, list_->count() - 1)));
            // Returning true consumes the key, so the text field does not also act on it.
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void TMoveDlg::accept()
{
    const int row = list_->currentRow();
    // Without a row that has an entry, the dialog stays open.
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;  // nothing to find
    chosen_ = entries_[static_cast<std::size_t>(row)];

    Transfer &record = transfer();
    // The saved lines replace the previous ones as a whole.
    record.list.clear();
    for (int i = 0; i < list_->count(); ++i)
        record.list << list_->item(i)->text();
    record.selection = list_->item(row)->text();
    for (std::size_t i = 0; i < radios_.size(); ++i)
        record.radios[i] = radios_[i]->isChecked() ? 1 : 0;
    record.observable = observable_->isChecked() ? 1 : 0;
    record.typed = typed_->text();
    // The record is complete before the dialog closes.
    ToolWindow::accept();
}

}  // namespace nocturva
