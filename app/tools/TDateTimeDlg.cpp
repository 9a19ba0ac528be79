#include "tools/TDateTimeDlg.h"

#include "tools/DialogButton.h"

#include "common/Commands.h"
#include "main/CommandSet.h"
#include "main/MessageBoxes.h"
#include "main/SkyContext.h"
#include "main/SkyMessages.h"
#include "render/ComposeFrame.h"
#include "sky/CivilDate.h"
#include "sky/SiteClock.h"
#include "tools/SpinButtons.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace nocturva {
namespace {

constexpr const char *kSection = "DATETIME";
constexpr int kHelpContext = 11;
constexpr int kFieldBytes = 255;

struct Field {
    const char *edit;
    const char *spin;
    const char *label;
    int minimum;
    int maximum;
    std::string SimulatedTime::*text;
};
constexpr std::array<Field, 5> kFields{
    Field{"id104", "id109", "年", 1900, 2100, &SimulatedTime::year},
    Field{"id105", "id110", "月", 1, 12, &SimulatedTime::month},
    Field{"id106", "id111", "日", 1, 31, &SimulatedTime::day},
    Field{"id102", "id112", "時", 0, 23, &SimulatedTime::hour},
    Field{"id107", "id113", "分", 0, 59, &SimulatedTime::minute},
};

}  // namespace

TDateTimeDlg::TDateTimeDlg(Profile &profile, SimulatedTime &time, const LocationSettings &site, QObject *skyView,
                           QWidget *parent)
    : ToolWindow(profile, kSection, parent, Qt::Dialog),
      time_(time),
      site_(site),
      backup_(time),
      skyView_(skyView),
      update_(button("id150", QStringLiteral("更新"), this))
{
    setWindowTitle(QStringLiteral("シミュレート時刻の設定"));
    auto *grid = new QGridLayout;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const Field &f = kFields[i];
        auto *edit = new QLineEdit(this);
        edit->setObjectName(f.edit);
        edit->setMaxLength(kFieldBytes - 1);
        auto *spin = new SpinButtons(edit, this);
        spin->setObjectName(f.spin);
        edits_[i] = edit;
        spins_[i] = spin;
        const int column = static_cast<int>(i) * 3;
        grid->addWidget(edit, 0, column);
        grid->addWidget(spin, 0, column + 1);
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), 0, column + 2);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            if (!edit->styleSheet().isEmpty())
                edit->setStyleSheet(QString());  // a refused field is corrected
            if (!filling_)
                update_->setEnabled(true);
        });
    }
    QPushButton *now = button("id108", QStringLiteral("現在時刻をセット..."), this);
    QPushButton *ok = button("id1", QStringLiteral("OK"), this);
    QPushButton *cancel = button("id2", QStringLiteral("キャンセル"), this);
    QPushButton *help = button("id9", QStringLiteral("ヘルプ"), this);
    ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(now);
    buttons->addStretch();
    buttons->addWidget(update_);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto *layout = new QGridLayout(this);
    layout->addLayout(grid, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("地方時間で設定してください"), this), 1, 0);
    layout->addLayout(buttons, 2, 0);

    connect(now, &QPushButton::clicked, this, &TDateTimeDlg::setCurrentTime);
    connect(update_, &QPushButton::clicked, this, &TDateTimeDlg::apply);
    connect(ok, &QPushButton::clicked, this, &TDateTimeDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TDateTimeDlg::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("VORU.HLP"), kHelpContext); });
}

void TDateTimeDlg::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        for (std::size_t i = 0; i < kFields.size(); ++i)
            spins_[i]->setRange(kFields[i].minimum, kFields[i].maximum);
        fillEdits(time_);
        update_->setEnabled(false);
    }
    ToolWindow::showEvent(event);
}

void TDateTimeDlg::fillEdits(const SimulatedTime &time)
{
    filling_ = true;
    for (QLineEdit *edit : edits_)
        edit->setStyleSheet(QString());
    for (std::size_t i = 0; i < kFields.size(); ++i)
        edits_[i]->setText(QString::fromStdString(time.*kFields[i].text));
    filling_ = false;
}

SimulatedTime TDateTimeDlg::editedTime() const
{
    SimulatedTime time;
    for (std::size_t i = 0; i < kFields.size(); ++i)
        time.*kFields[i].text = edits_[i]->text().toStdString();
    return time;
}

void TDateTimeDlg::setCurrentTime()
{
    // The site's civil time, not the computer's own zone.
    const SimulatedTime now = siteTimeNow(site_);
    for (std::size_t i = 0; i < kFields.size(); ++i)
        edits_[i]->setText(QString::fromStdString(now.*kFields[i].text));
}

bool TDateTimeDlg::editsValid()
{
    const TimeCheck check = checkSimulatedTime(editedTime());
    if (check.ok())
        return true;
    // The field stays marked until it is changed; nothing is applied.
    QLineEdit *edit = edits_[static_cast<std::size_t>(check.field)];
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ffd0d0; }"));
    MessageBoxes::show(this, QString::fromStdString(check.message), QStringLiteral("入力エラー"),
                       MessageIcon::Exclamation);
    edit->setFocus();
    edit->selectAll();
    return false;
}

void TDateTimeDlg::apply()
{
    if (!editsValid())
        return;
    time_ = editedTime();
    postSkyUpdate();
    update_->setEnabled(false);
}

void TDateTimeDlg::accept()
{
    if (!editsValid())
        return;
    backup_ = time_;
    time_ = editedTime();
    if (time_ != backup_)
        postSkyUpdate();
    ToolWindow::accept();
}

void TDateTimeDlg::reject()
{
    fillEdits(time_);
    if (time_ != backup_) {  // "更新" applied something: take it back
        time_ = backup_;
        fillEdits(time_);
        postSkyUpdate();
    }
    ToolWindow::reject();
}

void TDateTimeDlg::postSkyUpdate()
{
    if (skyView_)
        QCoreApplication::postEvent(skyView_, new SkyMessageEvent(UM_SKYUPDATE));
}

void addDateTimeCommand(CommandSet &commands, SkyContext &sky)
{
    commands.add(cmd::DateTimeDialog, [&sky] {
        TDateTimeDlg dialog(sky.profile(), sky.model().settings.time, sky.model().settings.location, sky.skyView(),
                            sky.skyView());
        QObject::connect(&dialog, &TDateTimeDlg::helpRequested,
                         [&sky](const QString &file, int context) { sky.requestHelp(file, context); });
        dialog.exec();
    });
}

}  // namespace nocturva
