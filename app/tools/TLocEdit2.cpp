/*
 * Edits the site list file as a list of rows, each a SiteItem holding its own ObservingSite copy.
 * load fills the list once from the file, and addRow, editRow, deleteRow and moveRow change it,
 * handing a copy to TLocEdit2Edit where a record is edited. updateButtons keeps the button states
 * in step with the row count and the current row. Nothing reaches the file until accept, which
 * collects sites() in list order and writes them all at once.
 */
#include "tools/TLocEdit2.h"

#include "tools/DialogButton.h"

#include "main/MessageBoxes.h"
#include "tools/SiteListMessages.h"
#include "tools/TLocEdit2Edit.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nocturva {
namespace {

constexpr int kHelpContext = 60;

// A row of the list: its name, and the record it owns.
class SiteItem : public QListWidgetItem {
public:
    // The row text is set from the name only here, so editRow must set it again after an edit.
    explicit SiteItem(const ObservingSite &site) : QListWidgetItem(QString::fromStdString(site.name)), site(site) {}
    ObservingSite site;
};

SiteItem *siteItem(QListWidgetItem *item)
{
    // The cast holds because every item this dialog puts in the list is a SiteItem: load and
    // addRow create them, and moveRow reinserts the same item it took out.
    return static_cast<SiteItem *>(item);
}

}  // namespace

TLocEdit2::TLocEdit2(QWidget *parent)
    : QDialog(parent),
      list_(new QListWidget(this)),
      edit_(button("id103", QStringLiteral("編集(&E)"), this)),
      delete_(button("id102", QStringLiteral("削除(&D)"), this)),
      up_(button("id106", QStringLiteral("↑"), this)),
      down_(button("id105", QStringLiteral("↓"), this))
{
    setWindowTitle(QStringLiteral("観測地の編集"));
    list_->setObjectName("id101");
    list_->setSortingEnabled(false);
    QPushButton *add = button("id107", QStringLiteral("追加(&A)"), this);
    QPushButton *ok = button("id1", QStringLiteral("OK"), this);
    QPushButton *cancel = button("id2", QStringLiteral("キャンセル"), this);
    QPushButton *help = button("id9", QStringLiteral("ヘルプ"), this);
    ok->setDefault(true);

    auto *side = new QVBoxLayout;
    for (QPushButton *b : {ok, cancel, help})
        side->addWidget(b);
    side->addSpacing(16);
    for (QPushButton *b : {add, edit_, delete_})
        side->addWidget(b);
    side->addSpacing(16);
    side->addWidget(up_);
    side->addWidget(down_);
    side->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(side);

    connect(add, &QPushButton::clicked, this, &TLocEdit2::addRow);
    connect(edit_, &QPushButton::clicked, this, &TLocEdit2::editRow);
    connect(delete_, &QPushButton::clicked, this, &TLocEdit2::deleteRow);
    connect(up_, &QPushButton::clicked, this, [this] { moveRow(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveRow(1); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &TLocEdit2::editRow);
    connect(list_, &QListWidget::currentRowChanged, this, &TLocEdit2::updateButtons);
    connect(ok, &QPushButton::clicked, this, &TLocEdit2::accept);
    connect(cancel, &QPushButton::clicked, this, &TLocEdit2::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("VORU.HLP"), kHelpContext); });
    // With the list still empty, edit and delete start disabled until load adds rows.
    updateButtons();
}

bool TLocEdit2::load()
{
    // Rows are read only into an empty list, so a second load or exec keeps the edits already made
    // instead of rereading the file.
    if (list_->count() == 0) {
        std::vector<ObservingSite> sites;
        // std::nullopt asks for no row limit, unlike the kPickerMaxRows the picker passes.
        if (!readSiteListShowingErrors(this, sites, std::nullopt, false))
            return false;
        for (const ObservingSite &site : sites)
            list_->addItem(new SiteItem(site));
        // With no sites there is no row 0, and the current row stays -1.
        list_->setCurrentRow(0);
    }
    updateButtons();
    return true;
}

int TLocEdit2::exec()
{
    if (!load())
        return QDialog::Rejected;
    return QDialog::exec();
}

std::vector<ObservingSite> TLocEdit2::sites() const
{
    std::vector<ObservingSite> sites;
    for (int i = 0; i < list_->count(); ++i)
        sites.push_back(siteItem(list_->item(i))->site);
    return sites;
}

void TLocEdit2::updateButtons()
{
    // Example: three rows with row 2 current gives edit, delete and up enabled, and down disabled
    // since 2 equals rows - 1.
    const int rows = list_->count();
    const int row = list_->currentRow();
    delete_->setEnabled(rows > 0);
    edit_->setEnabled(rows > 0);
    up_->setEnabled(rows > 0 && row != 0);
    down_->setEnabled(rows > 0 && row != rows - 1);
}

void TLocEdit2::addRow()
{
    // The editor writes into this local buffer only on an accepted OK, so a cancelled add leaves
    // the list untouched.
    ObservingSite buffer;
    buffer.name = "新しい観測地";
    TLocEdit2Edit editor(buffer, QStringLiteral("観測地の追加"), this);
    connect(&editor, &TLocEdit2Edit::helpRequested, this, &TLocEdit2::helpRequested);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The new row stands before the selected one.
    const int row = std::max(list_->currentRow(), 0);
    // A current row of -1, with nothing selected, becomes 0, so the new row goes to the top.
    list_->insertItem(row, new SiteItem(buffer));
    list_->setCurrentRow(row);
    // Called directly because the row count can change while the current row keeps its number,
    // which emits no currentRowChanged; inserting at row 1 while row 1 is current is such a case.
    updateButtons();
}

void TLocEdit2::editRow()
{
    const int row = list_->currentRow();
    if (row < 0)
        return;
    SiteItem *item = siteItem(list_->item(row));
    // The editor works on a copy, so the stored record changes only when OK passes the name check.
    ObservingSite buffer = item->site;
    TLocEdit2Edit editor(buffer, QStringLiteral("観測地の編集"), this);
    connect(&editor, &TLocEdit2Edit::helpRequested, this, &TLocEdit2::helpRequested);
    if (editor.exec() != QDialog::Accepted)
        return;
    item->site = buffer;
    // The list shows the item text and not the record, so the new name is copied there too.
    item->setText(QString::fromStdString(buffer.name));
    list_->setCurrentRow(row);
    updateButtons();
}

void TLocEdit2::deleteRow()
{
    const int row = list_->currentRow();
    if (row < 0)
        return;
    SiteItem *item = siteItem(list_->item(row));
    const QString text = QStringLiteral("観測地 %1 を削除します\nよろしいですか？").arg(QString::fromStdString(item->site.name));
    if (MessageBoxes::show(this, text, QStringLiteral("観測地の削除"), MessageIcon::Question,
                           QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // takeItem removes the row from the list without freeing it, so it is deleted here.
    delete list_->takeItem(row);
    // The row before the deleted one becomes current: deleting row 0 of three selects the new row
    // 0, and deleting row 2 selects row 1.
    if (list_->count() > 0)
        list_->setCurrentRow(std::max(row - 1, 0));
    updateButtons();
}

void TLocEdit2::moveRow(int delta)
{
    const int row = list_->currentRow();
    const int to = row + delta;
    // Moving the first row up or the last row down does nothing, as does a move with nothing
    // selected.
    if (row < 0 || to < 0 || to >= list_->count())
        return;
    // The same item is taken and reinserted, so its record moves with it; row 2 with delta -1 ends
    // at row 1 and stays selected.
    QListWidgetItem *item = list_->takeItem(row);
    list_->insertItem(to, item);
    list_->setCurrentRow(to);
    updateButtons();
}

void TLocEdit2::accept()
{
    // The file gets the list as it stands now: deleted rows are gone, and added and moved rows sit
    // at their places.
    if (!writeSiteList(kSiteListFile, sites())) {
        // The old file is whole; the edits stay here to be saved again or dropped.
        showSiteListWriteFailure(this);
        return;
    }
    QDialog::accept();
}

}  // namespace nocturva
