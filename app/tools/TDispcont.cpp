#include "tools/TDispcont.h"

#include "tools/DialogButton.h"

#include "common/DecimalText.h"
#include "common/FieldOfView.h"
#include "main/SkyMessages.h"
#include "main/TStarWin.h"
#include "tools/SpinButtons.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <limits>

namespace nocturva {
namespace {

constexpr const char *kSection = "DISPCONT";
constexpr int kMaxStep = 90;

// Sums of whole degrees that cannot overflow whatever the texts hold.
int addDegrees(int value, int sign, int step)
{
    const long long sum = static_cast<long long>(value) + sign * static_cast<long long>(step);
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

TDispcont::TDispcont(Profile &profile, TStarWin &view, QWidget *parent)
    : ToolWindow(profile, kSection, parent),
      view_(view),
      zoomIn_(button("id103", QStringLiteral("+"), this)),
      zoomOut_(button("id104", QStringLiteral("-"), this)),
      up_(button("id106", QStringLiteral("↑"), this)),
      down_(button("id105", QStringLiteral("↓"), this)),
      step_(new QLineEdit(this)),
      spin_(new SpinButtons(step_, this))
{
    setWindowTitle(QStringLiteral("視野ｺﾝﾄﾛｰﾗｰ"));
    setModal(false);
    QPushButton *left = button("id101", QStringLiteral("←"), this);
    QPushButton *right = button("id102", QStringLiteral("→"), this);
    step_->setObjectName("id107");
    spin_->setObjectName("id108");
    step_->setMaxLength(8);
    step_->setFixedWidth(step_->fontMetrics().horizontalAdvance(QStringLiteral("0000")));

    auto *grid = new QGridLayout(this);
    grid->addWidget(zoomIn_, 0, 0);
    grid->addWidget(zoomOut_, 1, 0);
    grid->addWidget(up_, 0, 2);
    grid->addWidget(left, 1, 1);
    grid->addWidget(right, 1, 3);
    grid->addWidget(down_, 2, 2);
    auto *stepRow = new QHBoxLayout;
    stepRow->addWidget(step_);
    stepRow->addWidget(spin_);
    stepRow->addWidget(new QLabel(QStringLiteral("度"), this));
    grid->addLayout(stepRow, 3, 0, 1, 4);

    connect(zoomIn_, &QPushButton::clicked, this, [this] { zoom(-1); });
    connect(zoomOut_, &QPushButton::clicked, this, [this] { zoom(1); });
    connect(up_, &QPushButton::clicked, this, [this] { tilt(1); });
    connect(down_, &QPushButton::clicked, this, [this] { tilt(-1); });
    connect(left, &QPushButton::clicked, this, [this] { turn(1); });
    connect(right, &QPushButton::clicked, this, [this] { turn(-1); });
}

void TDispcont::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        spin_->setRange(0, kMaxStep);
        step_->setText(QStringLiteral("10"));
        const int scale = view_.model().settings.display.fieldOfViewLevel();
        // A closed window opens afresh: both tilts enabled.
        up_->setEnabled(true);
        down_->setEnabled(true);
        zoomIn_->setEnabled(scale != kMinFieldOfViewLevel);
        zoomOut_->setEnabled(scale != kMaxFieldOfViewLevel);
    }
    ToolWindow::showEvent(event);
}

int TDispcont::stepDegrees() const
{
    return decimalInt(step_->text().toStdString());
}

// "+" narrows the field (delta -1), "-" widens it (delta +1).
void TDispcont::zoom(int delta)
{
    DisplaySettings &display = view_.model().settings.display;
    const int scale = std::clamp(display.fieldOfViewLevel() + delta, kMinFieldOfViewLevel, kMaxFieldOfViewLevel);
    display.scale = intText(scale);
    if (delta < 0) {
        if (scale == kMinFieldOfViewLevel)
            zoomIn_->setEnabled(false);
        else
            zoomOut_->setEnabled(true);
    } else {
        if (scale == kMaxFieldOfViewLevel)
            zoomOut_->setEnabled(false);
        else
            zoomIn_->setEnabled(true);
    }
    changed(QString::asprintf("Scale: %d", scale));
}

// Altitude: up (+1) stops at 90, down (-1) at -90.
void TDispcont::tilt(int sign)
{
    DisplaySettings &display = view_.model().settings.display;
    int altitude = addDegrees(decimalInt(display.altitudeDegrees), sign, stepDegrees());
    if (sign > 0) {
        if (altitude >= 90)
            altitude = 90;
        if (altitude == 90)
            up_->setEnabled(false);
        else
            down_->setEnabled(true);
    } else {
        if (altitude < -89)
            altitude = -90;
        if (altitude == -90)
            down_->setEnabled(false);
        else
            up_->setEnabled(true);
    }
    display.altitudeDegrees = intText(altitude);
    // Named for what it is: the settings file's key (Azm) would read as
    // azimuth.
    changed(QString::asprintf("高度: %d", altitude));
}

// Azimuth: left (+1) and right (-1), brought back once into 0..360.
void TDispcont::turn(int sign)
{
    DisplaySettings &display = view_.model().settings.display;
    int azimuth = addDegrees(decimalInt(display.azimuthDegrees), sign, stepDegrees());
    if (azimuth > 360)
        azimuth -= 360;
    if (azimuth < 0)
        azimuth += 360;
    display.azimuthDegrees = intText(azimuth);
    changed(QString::asprintf("方位: %d", azimuth));
}

void TDispcont::changed(const QString &status)
{
    view_.discardTrails();
    QCoreApplication::postEvent(&view_, new SkyMessageEvent(UM_SKYUPDATE));
    view_.showStatus(status);
}

}  // namespace nocturva
