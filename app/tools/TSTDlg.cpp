/*
 * Runs the non-modal sidereal clock. A 10 ms timer calls tickNow, which reads the system time as
 * civil time in the site's zone and hands it to tick. tick rewrites the four read-only fields only
 * when the second differs from the one on show. siderealClockTexts turns one reading into the four
 * texts and can be called apart from the window. The timer runs from a show made by the program
 * until a hide made by the program.
 */
#include "tools/TSTDlg.h"

#include "catalogue/Settings.h"
#include "common/DecimalText.h"
#include "sky/SiteClock.h"
#include "sky/TimeArguments.h"

#include "ephra.h"

#include <QFormLayout>
#include <QHideEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>

#include <cmath>
#include <ctime>

namespace nocturva {
namespace {

constexpr const char *kSection = "ST";
constexpr int kTickMs = 10;

// Hours as " %2d:%02d:%02d", each part truncated.
QString hoursText(double hours)
{
    // For example, 13.5125 hours gives h 13, m floor(30.75) = 30 and s floor(0.75 × 60) = 45,
    // shown as " 13:30:45".
    const double h = std::floor(hours);
    const double m = std::floor((hours - h) * 60);
    const double s = std::floor((hours * 60 - std::floor(hours * 60)) * 60);
    return QString::asprintf(" %2d:%02d:%02d", static_cast<int>(h), static_cast<int>(m), static_cast<int>(s));
}

QLineEdit *field(const char *id, QWidget *parent)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(id);
    line->setReadOnly(true);
    line->setFocusPolicy(Qt::NoFocus);
    // The field is as wide as 22 zero digits, enough for the 20-character date and time text.
    line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 22);
    return line;
}

}  // namespace

SiderealClockTexts siderealClockTexts(const ClockReading &now, const LocationSettings &site)
{
    const ZoneOffset zone = zoneOffsetOf(siteZoneHours(site.timeZone));
    const double day0 = DLL_YMD2JD(now.year, now.month, now.day);
    // The civil time at the site minus the zone, as a fraction of a day: with zone +9 at 12:00:00,
    // (12 − 9) / 24 = 0.125 is added to day0.
    const double julianDay = day0 + (now.hour + now.minute / 60.0 + now.second / 3600.0 - zone.inHours()) / 24;
    double t = 0;
    const double greenwich =
        DLL_JD2GST(day0, now.hour - zone.hours, now.minute - zone.minutes, now.second - zone.seconds, &t);
    const double longitude = siteLongitudeDegrees(decimalInt(site.longitudeDegrees),
                                                  decimalInt(site.longitudeMinutes), !site.east);
    const double local = DLL_GST2LST(greenwich, longitude);
    return {
        QString::asprintf(" %4d/%2d/%2d %2d:%02d:%02d", now.year, now.month, now.day, now.hour, now.minute,
                          now.second),
        QString::asprintf(" %.5lf", julianDay),
        hoursText(greenwich),
        hoursText(local),
    };
}

TSTDlg::TSTDlg(Profile &profile, const LocationSettings &site, QWidget *parent)
    : ToolWindow(profile, kSection, parent),
      site_(site),
      timer_(new QTimer(this)),
      time_(field("id107", this)),
      julianDay_(field("id104", this)),
      greenwich_(field("id105", this)),
      local_(field("id106", this))
{
    setWindowTitle(QStringLiteral("恒星時時計"));
    setModal(false);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("時刻："), time_);
    layout->addRow(QStringLiteral("ユリウス日："), julianDay_);
    layout->addRow(QStringLiteral("グリニッジ恒星時："), greenwich_);
    layout->addRow(QStringLiteral("地方恒星時："), local_);
    layout->addRow(QStringLiteral("逆算時："), field("id108", this));
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &TSTDlg::tickNow);
}

bool TSTDlg::clockRunning() const
{
    return timer_->isActive();
}

void TSTDlg::tick(const ClockReading &now)
{
    // Seconds run 0..59, so after shownSecond_ is reset to −1 the first tick always writes.
    if (now.second == shownSecond_)
        return;
    shownSecond_ = now.second;
    const SiderealClockTexts texts = siderealClockTexts(now, site_);
    time_->setText(texts.time);
    julianDay_->setText(texts.julianDay);
    greenwich_->setText(texts.greenwich);
    local_->setText(texts.local);
}

void TSTDlg::tickNow()
{
    tick(civilTimeInZone(std::time(nullptr), siteZoneHours(site_.timeZone)));
}

void TSTDlg::showEvent(QShowEvent *event)
{
    ToolWindow::showEvent(event);
    // A spontaneous show, one coming from the window system, leaves the timer alone; only a show
    // made by the program resets the shown second and starts the timer.
    if (event->spontaneous())
        return;
    shownSecond_ = -1;
    timer_->start();
}

void TSTDlg::hideEvent(QHideEvent *event)
{
    // Likewise, only a hide made by the program stops the timer, so a window hidden by the window
    // system keeps ticking.
    if (!event->spontaneous())
        timer_->stop();
    ToolWindow::hideEvent(event);
}

}  // namespace nocturva
