#include "tools/ApplyDialog.h"

#include "main/SkyMessages.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>


namespace nocturva {

QPushButton *dialogButton(const char *id, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(id);
    b->setAutoDefault(false);
    return b;
}

ApplyDialog::ApplyDialog(Profile &profile, const char *section, QObject *skyView, int helpContext,
                         QWidget *parent)
    : ToolWindow(profile, section, parent, Qt::Dialog),
      skyView_(skyView),
      update_(dialogButton("id150", QStringLiteral("更新"), nullptr)),
      ok_(dialogButton("id1", QStringLiteral("OK"), nullptr)),
      cancel_(dialogButton("id2", QStringLiteral("キャンセル"), nullptr)),
      help_(dialogButton("id9", QStringLiteral("ヘルプ"), nullptr)),
      buttons_(new QHBoxLayout)
{
    setModal(true);
    ok_->setDefault(true);
    buttons_->addStretch();
    for (QPushButton *b : {update_, ok_, cancel_, help_})
        buttons_->addWidget(b);
    connect(update_, &QPushButton::clicked, this, &ApplyDialog::apply);
    connect(ok_, &QPushButton::clicked, this, &ApplyDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &ApplyDialog::reject);
    connect(help_, &QPushButton::clicked, this,
            [this, helpContext] { emit helpRequested(QStringLiteral("VORU.HLP"), helpContext); });
    markUnchanged();
}

QBoxLayout *ApplyDialog::buttonRow()
{
    // Made without a parent, the buttons join the dialog now, after its
    // controls, so that Tab reaches them last.
    for (QPushButton *b : {update_, ok_, cancel_, help_})
        if (!b->parent())
            b->setParent(this);
    return buttons_;
}

ApplyDialog::~ApplyDialog()
{
    // A dialog that never placed its buttons still owns them.
    for (QPushButton *b : {update_, ok_, cancel_, help_})
        if (!b->parent())
            delete b;
}

void ApplyDialog::markChanged()
{
    update_->setEnabled(true);
    ok_->setText(QStringLiteral("OK"));
    cancel_->setEnabled(true);
}

void ApplyDialog::markUnchanged()
{
    update_->setEnabled(false);
    ok_->setText(QStringLiteral("OK"));
    cancel_->setEnabled(true);
}

void ApplyDialog::apply()
{
    transfer();
    if (skyView_)
        QCoreApplication::postEvent(skyView_, new SkyMessageEvent(UM_SKYUPDATE));
    update_->setEnabled(false);
    ok_->setText(QStringLiteral("閉じる"));
    cancel_->setEnabled(false);
}

void ApplyDialog::accept()
{
    transfer();
    ToolWindow::accept();
}

}  // namespace nocturva
