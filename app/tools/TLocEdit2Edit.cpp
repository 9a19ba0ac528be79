/*
 * Edits one site record for the site list editor through a SiteFields panel, working on a caller's
 * buffer that it writes only when OK finds an acceptable name. The map button hands over to the
 * fields' own map chooser. The file button is shown but is neither enabled nor connected here.
 */
#include "tools/TLocEdit2Edit.h"

#include "tools/DialogButton.h"

#include "main/MessageBoxes.h"
#include "tools/SiteFields.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace nocturva {
namespace {

constexpr int kHelpContext = 60;

}  // namespace

TLocEdit2Edit::TLocEdit2Edit(ObservingSite &buffer, const QString &title, QWidget *parent)
    : QDialog(parent), buffer_(buffer), fields_(new SiteFields(this))
{
    setWindowTitle(title);
    QPushButton *ok = button("id1", QStringLiteral("OK"), this);
    QPushButton *cancel = button("id2", QStringLiteral("キャンセル"), this);
    QPushButton *help = button("id9", QStringLiteral("ヘルプ"), this);
    QPushButton *fromMap = button("id103", QStringLiteral("世界地図から設定(&M)..."), this);
    QPushButton *fromList = button("id118", QStringLiteral("ファイルから読み込み(&F)..."), this);
    fromList->setEnabled(false);
    ok->setDefault(true);

    auto *side = new QVBoxLayout;
    side->addWidget(ok);
    side->addWidget(cancel);
    side->addWidget(help);
    side->addStretch();
    side->addWidget(fromList);
    side->addWidget(fromMap);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields_->layout(), 1);
    layout->addLayout(side);

    fields_->setRanges();
    fields_->fill(buffer_);
    connect(fields_, &SiteFields::helpRequested, this, &TLocEdit2Edit::helpRequested);
    connect(ok, &QPushButton::clicked, this, &TLocEdit2Edit::accept);
    connect(cancel, &QPushButton::clicked, this, &TLocEdit2Edit::reject);
    // The map choice goes straight into the fields, not into the buffer; it reaches the buffer
    // only through a later accepted OK.
    connect(fromMap, &QPushButton::clicked, fields_, &SiteFields::chooseOnMap);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("VORU.HLP"), kHelpContext); });
}

void TLocEdit2Edit::accept()
{
    // The fields are read into a local copy first, so a refused name leaves the buffer exactly as
    // it was.
    const ObservingSite edited = fields_->site();
    if (const std::optional<std::string> problem = siteNameProblem(edited.name)) {
        // The text comes from siteNameProblem and the box carries this dialog's title; returning
        // keeps the dialog open for a correction.
        MessageBoxes::show(this, QString::fromStdString(*problem), windowTitle(), MessageIcon::Exclamation);
        return;
    }
    buffer_ = edited;
    QDialog::accept();
}

}  // namespace nocturva
