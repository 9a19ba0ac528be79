#include "tools/TLocEdit.h"

#include "tools/DialogButton.h"

#include "catalogue/Settings.h"
#include "main/SkyMessages.h"
#include "tools/SiteFields.h"
#include "tools/TLocationDlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace nocturva {
namespace {

constexpr const char *kSection = "LOCATION";
constexpr int kHelpContext = 55;

}  // namespace

TLocEdit::TLocEdit(Profile &profile, LocationSettings &current, QObject *skyView, QWidget *parent)
    : ToolWindow(profile, kSection, parent, Qt::Dialog),
      current_(current),
      skyView_(skyView),
      fields_(new SiteFields(this)),
      update_(button("id150", QStringLiteral("更新(&U)"), this)),
      ok_(button("id1", QStringLiteral("OK"), this)),
      cancel_(button("id2", QStringLiteral("キャンセル"), this))
{
    setWindowTitle(QStringLiteral("観測地の設定"));
    QPushButton *fromList = button("id103", QStringLiteral("ファイルから読み込み(&F)..."), this);
    QPushButton *fromMap = button("id118", QStringLiteral("世界地図から設定(&M)..."), this);
    QPushButton *help = button("id9", QStringLiteral("ヘルプ"), this);
    ok_->setDefault(true);

    auto *side = new QVBoxLayout;
    side->addWidget(ok_);
    side->addWidget(cancel_);
    side->addWidget(update_);
    side->addWidget(help);
    side->addStretch();
    side->addWidget(fromList);
    side->addWidget(fromMap);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields_->layout(), 1);
    layout->addLayout(side);

    connect(fields_, &SiteFields::edited, this, [this] { setState(State::Changed); });
    connect(fields_, &SiteFields::helpRequested, this, &TLocEdit::helpRequested);
    connect(update_, &QPushButton::clicked, this, &TLocEdit::apply);
    connect(ok_, &QPushButton::clicked, this, &TLocEdit::accept);
    connect(cancel_, &QPushButton::clicked, this, &TLocEdit::reject);
    connect(fromList, &QPushButton::clicked, this, &TLocEdit::chooseFromList);
    connect(fromMap, &QPushButton::clicked, fields_, &SiteFields::chooseOnMap);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("VORU.HLP"), kHelpContext); });
}

void TLocEdit::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        displayCopy_ = siteOf(current_);
        fields_->setRanges();
        fields_->fillChecked(displayCopy_);
        setState(State::Opening);
    }
    ToolWindow::showEvent(event);
}

void TLocEdit::setState(State state)
{
    state_ = state;
    update_->setEnabled(state == State::Changed);
    ok_->setText(state == State::Applied ? QStringLiteral("閉じる") : QStringLiteral("OK"));
    cancel_->setEnabled(state != State::Applied);
}

void TLocEdit::apply()
{
    storeSite(current_, fields_->site());
    QCoreApplication::postEvent(skyView_, new SkyMessageEvent(UM_SKYUPDATE, kSkyUpdateNewView));
    setState(State::Applied);
}

void TLocEdit::accept()
{
    storeSite(current_, fields_->site());
    ToolWindow::accept();
}

void TLocEdit::reject()
{
    // After "更新" the site is in use already: Esc or the close box end the
    // dialog as "閉じる" does, so the sky view shows the applied site's name.
    if (state_ == State::Applied) {
        ToolWindow::accept();
        return;
    }
    ToolWindow::reject();
}

void TLocEdit::chooseFromList()
{
    TLocationDlg picker(displayCopy_, this);
    connect(&picker, &TLocationDlg::helpRequested, this, &TLocEdit::helpRequested);
    if (picker.exec() != QDialog::Accepted)
        return;
    fields_->fillChecked(displayCopy_);
    setState(State::Changed);
}

}  // namespace nocturva
