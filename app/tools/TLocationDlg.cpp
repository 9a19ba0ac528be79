/*
 * Picks one site from the site list into the caller's display copy. exec runs load first, which
 * rereads the file into table_ and adds one list row per record in the same order. A list row
 * number is therefore also a table_ index, and accept relies on that to copy the chosen row out.
 */
#include "tools/TLocationDlg.h"

#include "tools/SiteListMessages.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nocturva {
namespace {

constexpr int kHelpContext = 31;

}  // namespace

TLocationDlg::TLocationDlg(ObservingSite &displayCopy, QWidget *parent)
    : QDialog(parent), displayCopy_(displayCopy), list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("観測地の一覧"));
    list_->setObjectName("id101");
    list_->setSortingEnabled(false);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    auto *help = new QPushButton(QStringLiteral("ヘルプ"), this);
    ok->setObjectName("id1");
    cancel->setObjectName("id2");
    help->setObjectName("id9");
    ok->setDefault(true);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TLocationDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TLocationDlg::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("VORU.HLP"), kHelpContext); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &TLocationDlg::accept);
}

bool TLocationDlg::load()
{
    // Both are cleared so a failed read leaves them empty and a reopening does not add the rows a
    // second time.
    list_->clear();
    table_.clear();
    // kPickerMaxRows caps how many rows are read.
    if (!readSiteListShowingErrors(this, table_, kPickerMaxRows, true))
        return false;
    int preselected = 0;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        list_->addItem(QString::fromStdString(table_[i].name));
        // Names are compared exactly; with two rows of the same name the later one is preselected,
        // since the loop keeps overwriting.
        if (table_[i].name == displayCopy_.name)
            preselected = static_cast<int>(i);
    }
    // On an empty table there is no row 0 and nothing is selected.
    list_->setCurrentRow(preselected);
    return true;
}

int TLocationDlg::exec()
{
    if (!load())
        return QDialog::Rejected;
    return QDialog::exec();
}

void TLocationDlg::accept()
{
    const int row = list_->currentRow();
    // The checks cover no selection (-1) and keep the index inside table_; without a valid row the
    // display copy stays as it was, yet the dialog still closes as accepted.
    if (row >= 0 && static_cast<std::size_t>(row) < table_.size())
        displayCopy_ = table_[static_cast<std::size_t>(row)];
    QDialog::accept();
}

}  // namespace nocturva
