#include "tools/TAutoSetDlg.h"

#include "common/Commands.h"
#include "common/DecimalText.h"
#include "main/SkyMessages.h"
#include "sky/AutoRun.h"
#include "tools/SpinButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nocturva {
namespace {

constexpr const char *kSection = "AUTO";
constexpr const char *kHelpFile = "VORU.HLP";
constexpr int kHelpContext = 3;  // 時間を進める・連続運転
constexpr int kMaxWaitMs = 1000;

struct Step {
    int command;
    const char *text;
};
constexpr std::array<Step, 18> kSteps{{
    {cmd::StepForward1Minute, "＋１分"},     {cmd::StepForward3Minutes, "＋３分"},
    {cmd::StepForward5Minutes, "＋５分"},    {cmd::StepForward10Minutes, "＋１０分"},
    {cmd::StepForward1Hour, "＋１時間"},     {cmd::StepForward3Hours, "＋３時間"},
    {cmd::StepForward6Hours, "＋６時間"},    {cmd::StepForward12Hours, "＋１２時間"},
    {cmd::StepForward1Day, "＋１日"},        {cmd::StepBack1Minute, "－１分"},
    {cmd::StepBack3Minutes, "－３分"},       {cmd::StepBack5Minutes, "－５分"},
    {cmd::StepBack10Minutes, "－１０分"},    {cmd::StepBack1Hour, "－１時間"},
    {cmd::StepBack3Hours, "－３時間"},       {cmd::StepBack6Hours, "－６時間"},
    {cmd::StepBack12Hours, "－１２時間"},    {cmd::StepBack1Day, "－１日"},
}};

template <typename W>
W *withId(W *widget, const char *id)
{
    widget->setObjectName(QString::fromLatin1(id));
    return widget;
}

}  // namespace

const std::array<int, 18> &TAutoSetDlg::stepCommands()
{
    static const std::array<int, 18> commands = [] {
        std::array<int, 18> c{};
        std::transform(kSteps.begin(), kSteps.end(), c.begin(), [](const Step &s) { return s.command; });
        return c;
    }();
    return commands;
}

TAutoSetDlg::TAutoSetDlg(AutoSettings &settings, int &trackingTarget, int &startPeriod, Profile &profile,
                         QObject *skyView, QWidget *parent)
    : ToolWindow(profile, kSection, parent, Qt::Dialog),
      settings_(settings),
      trackingTarget_(trackingTarget),
      startPeriod_(startPeriod),
      skyView_(skyView),
      steps_(withId(new QComboBox(this), "id101")),
      tracking_(withId(new QComboBox(this), "id102")),
      realTime_(withId(new QRadioButton(QStringLiteral("リアルタイム"), this), "id103")),
      stepMode_(withId(new QRadioButton(QStringLiteral("任意時刻"), this), "id104")),
      wait_(withId(new QLineEdit(this), "id105")),
      waitSpin_(withId(new SpinButtons(wait_, this), "id106")),
      reverse_(withId(new QCheckBox(QStringLiteral("リバース運転"), this), "id107"))
{
    setWindowTitle(QStringLiteral("連続運転の設定"));
    setModal(true);

    for (const Step &step : kSteps)
        steps_->addItem(QString::fromUtf8(step.text), step.command);
    for (const char *name : kTrackingTargetNames)
        tracking_->addItem(QString::fromUtf8(name));
    wait_->setMaxLength(4);
    waitSpin_->setRange(0, kMaxWaitMs);

    // The fields as they stand. A step outside the list selects nothing and
    // is kept unless another step is chosen.
    const auto &commands = stepCommands();
    const auto found = std::find(commands.begin(), commands.end(), settings_.timeStep);
    steps_->setCurrentIndex(found == commands.end() ? -1 : static_cast<int>(found - commands.begin()));
    tracking_->setCurrentIndex(trackedSolarBody(trackingTarget_) >= 0 ? trackingTarget_ : 0);
    (settings_.realTime != 0 ? realTime_ : stepMode_)->setChecked(true);
    wait_->setText(QString::fromStdString(settings_.wait));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ステップ"), steps_);
    form->addRow(QStringLiteral("トラッキング対象"), tracking_);
    auto *timeForm = new QGroupBox(QStringLiteral("時刻形態"), this);
    auto *timeLayout = new QHBoxLayout(timeForm);
    timeLayout->addWidget(realTime_);
    timeLayout->addWidget(stepMode_);
    auto *waitRow = new QHBoxLayout;
    waitRow->addWidget(wait_);
    waitRow->addWidget(waitSpin_);
    waitRow->addWidget(new QLabel(QStringLiteral("msec"), this));
    form->addRow(QStringLiteral("描画待ち時間"), waitRow);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = withId(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "id1");
    auto *cancel = withId(buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole), "id2");
    auto *help = withId(buttons->addButton(QStringLiteral("ヘルプ"), QDialogButtonBox::HelpRole), "id9");
    auto *runForward = withId(new QPushButton(QStringLiteral("実行 - FF"), this), "id108");
    auto *runReverse = withId(new QPushButton(QStringLiteral("実行 - REV"), this), "id109");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TAutoSetDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TAutoSetDlg::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QString::fromLatin1(kHelpFile), kHelpContext); });
    connect(runForward, &QPushButton::clicked, this, [this] { run(1); });
    connect(runReverse, &QPushButton::clicked, this, [this] { run(2); });
    auto *runRow = new QHBoxLayout;
    runRow->addWidget(reverse_);
    runRow->addStretch();
    runRow->addWidget(runForward);
    runRow->addWidget(runReverse);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(timeForm);
    layout->addLayout(runRow);
    layout->addWidget(buttons);
}

void TAutoSetDlg::store()
{
    if (steps_->currentIndex() >= 0)
        settings_.timeStep = steps_->currentData().toInt();
    settings_.realTime = realTime_->isChecked() ? 1 : 0;
    settings_.wait = wait_->text().toStdString();
    trackingTarget_ = tracking_->currentIndex();
    startPeriod_ = std::max(decimalInt(settings_.wait), 0);
}

void TAutoSetDlg::accept()
{
    store();
    ToolWindow::accept();
}

void TAutoSetDlg::run(int direction)
{
    accept();
    if (skyView_)
        QCoreApplication::postEvent(skyView_, new SkyMessageEvent(UM_AUTORUN, direction));
}

}  // namespace nocturva
