#include "tools/TTimeContDlg.h"

#include "tools/DialogButton.h"

#include "common/Commands.h"
#include "main/SkyMessages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>

#include <array>

namespace nocturva {
namespace {

constexpr const char *kSection = "TIMECONT";

struct Step {
    const char *text;
    int forward;   // "＋"
    int backward;  // "－"
};
constexpr std::array kSteps{
    Step{"１分", cmd::StepForward1Minute, cmd::StepBack1Minute},
    Step{"３分", cmd::StepForward3Minutes, cmd::StepBack3Minutes},
    Step{"５分", cmd::StepForward5Minutes, cmd::StepBack5Minutes},
    Step{"１０分", cmd::StepForward10Minutes, cmd::StepBack10Minutes},
    Step{"１時間", cmd::StepForward1Hour, cmd::StepBack1Hour},
    Step{"３時間", cmd::StepForward3Hours, cmd::StepBack3Hours},
    Step{"６時間", cmd::StepForward6Hours, cmd::StepBack6Hours},
    Step{"１２時間", cmd::StepForward12Hours, cmd::StepBack12Hours},
    Step{"１日", cmd::StepForward1Day, cmd::StepBack1Day},
};
constexpr int kFirstSelection = 3;  // "１０分"

// The list box's transfer record: kept for the whole run.
struct StepTransfer {
    QStringList items;
    int selection = -1;
};
StepTransfer &transfer()
{
    static StepTransfer record;
    return record;
}

}  // namespace

TTimeContDlg::TTimeContDlg(Profile &profile, QObject *skyView, QWidget *parent)
    : ToolWindow(profile, kSection, parent), skyView_(skyView), steps_(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("時間ｺﾝﾄﾛｰﾗｰ"));
    setModal(false);
    steps_->setObjectName("id101");
    QPushButton *backward = button("id102", QStringLiteral("－"), this);
    QPushButton *forward = button("id103", QStringLiteral("＋"), this);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(steps_);
    layout->addWidget(backward);
    layout->addWidget(forward);
    connect(backward, &QPushButton::clicked, this, [this] { step(false); });
    connect(forward, &QPushButton::clicked, this, [this] { step(true); });
    connect(steps_, &QComboBox::currentIndexChanged, this, [](int index) { transfer().selection = index; });
}

int TTimeContDlg::stepCommand(int index, bool forward)
{
    if (index < 0 || index >= static_cast<int>(kSteps.size()))
        return 0;
    return forward ? kSteps[index].forward : kSteps[index].backward;
}

void TTimeContDlg::resetSteps()
{
    transfer() = {};
}

void TTimeContDlg::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        StepTransfer &record = transfer();
        if (record.items.isEmpty()) {
            for (const Step &s : kSteps)
                record.items << QString::fromUtf8(s.text);
            record.selection = kFirstSelection;
        }
        const int selection = record.selection;
        steps_->clear();  // moves the selection; the record's is restored below
        steps_->addItems(record.items);
        steps_->setCurrentIndex(selection);
        record.selection = steps_->currentIndex();
    }
    ToolWindow::showEvent(event);
}

void TTimeContDlg::step(bool forward)
{
    const int command = stepCommand(steps_->currentIndex(), forward);
    if (command == 0 || !skyView_)
        return;
    QCoreApplication::postEvent(skyView_, new SkyMessageEvent(UM_TIMESTEP, command));
}

}  // namespace nocturva
