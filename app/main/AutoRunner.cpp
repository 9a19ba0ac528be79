#include "main/AutoRunner.h"

#include "common/Commands.h"
#include "common/DecimalText.h"
#include "main/CommandSet.h"
#include "main/SkyContext.h"
#include "render/ComposeFrame.h"
#include "sky/AutoRun.h"
#include "sky/SiteClock.h"
#include "tools/TAutoSetDlg.h"

#include <QTimer>

#include <algorithm>

namespace nocturva {
namespace {

constexpr int kForward = 1;
constexpr int kReverse = 2;

}  // namespace

QString AutoRunner::runningText()
{
    return QStringLiteral("連続運転中");
}

AutoRunner::AutoRunner(SkyContext &sky, QObject *parent) : QObject(parent), sky_(sky), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &AutoRunner::tick);
}

void AutoRunner::addCommands(CommandSet &commands)
{
    commands.add(cmd::RunForward, [this] { toggle(kForward); }, {}, [this] { return state_ == kForward; });
    commands.add(cmd::RunReverse, [this] { toggle(kReverse); }, {}, [this] { return state_ == kReverse; });
    commands.add(cmd::AutoRunSettings, [this] { openDialog(); });
}

void AutoRunner::toggle(int direction)
{
    if (state_ == direction) {
        state_ = 0;
        timer_->stop();
        sky_.showStatus(QString());
        emit stateChanged();
        return;
    }
    // Stopped, or running the other way: (re)start in this direction.
    start(direction, startPeriod_);
}

void AutoRunner::start(int direction, int periodMs)
{
    state_ = direction;
    sky_.showStatus(runningText());
    timer_->start(std::max(periodMs, 0));
    emit stateChanged();
}

void AutoRunner::tick()
{
    timer_->stop();
    SkyModel &model = sky_.model();
    if (state_ == 0 || model.catalogue.solarBodies().empty())
        return;
    Settings &settings = model.settings;
    advanceRunTime(settings, state_, siteTimeNow(settings.location));
    if (trackedSolarBody(trackingTarget_) >= 0) {
        // The body's place at the new instant turns the view before the picture is drawn.
        model.advance();
        trackBody(settings, model.projection, model.catalogue, trackingTarget_);
    }
    sky_.redraw();
    // Armed only after the redraw, so ticks never pile up and the event
    // loop runs between them even with a period of 0.
    if (state_ != 0)
        timer_->start(std::max(decimalInt(settings.autoRun.wait), 0));
}

void AutoRunner::openDialog()
{
    TAutoSetDlg dialog(sky_.model().settings.autoRun, trackingTarget_, startPeriod_, sky_.profile(), sky_.skyView(),
                       sky_.skyView());
    connect(&dialog, &TAutoSetDlg::helpRequested, this,
            [this](const QString &file, int context) { sky_.requestHelp(file, context); });
    dialog.exec();
}

}  // namespace nocturva
