#include "main/TStarWin.h"

#include "common/Angles.h"
#include "common/Commands.h"
#include "common/Cp932.h"
#include "common/DecimalText.h"
#include "common/MacroScript.h"
#include "common/RegularFile.h"
#include "main/DialogCommands.h"
#include "main/FileDialogs.h"
#include "main/FullScreenMode.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/SkyMouseTool.h"
#include "main/SkyPointerText.h"
#include "main/TInfoDlg.h"
#include "main/ViewCommands.h"
#include "sky/AutoRun.h"
#include "sky/ObjectSearch.h"
#include "sky/SiteClock.h"
#include "sky/SkyAdvance.h"
#include "sky/TimeArguments.h"
#include "sky/TimeSteps.h"
#include "sky/ViewDirection.h"
#include "tools/TAutoSetDlg.h"
#include "tools/TDispcont.h"
#include "tools/TSTDlg.h"
#include "tools/TTimeContDlg.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>

namespace nocturva {
namespace {

constexpr const char *kRunningText = "連続運転中";
constexpr int kMarkerPaletteEntry = 74;
constexpr const char *kConstellationHelpFile = "SEIZAHLP.HLP";

// Degrees in [0, 360).
double normalizedAzimuth(double degrees)
{
    const double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360 : a;
}

// A difference of azimuths in (-180, 180].
double azimuthDifference(double degrees)
{
    const double d = normalizedAzimuth(degrees);
    return d > 180 ? d - 360 : d;
}

// The box of the pick marker around a picked object's point: the circle
// from (x - 4, y - 4) to (x + 6, y + 6).
QRect markerBox(const QPoint &at)
{
    return {at.x() - 4, at.y() - 4, 10, 10};
}

}  // namespace

TStarWin::TStarWin(QWidget *parent) : QWidget(parent), model_(std::make_unique<SkyModel>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // paint copies the whole picture; nothing is erased
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    addViewCommands(commands_, *this);
    addDialogCommands(commands_, *this);
    addOwnCommands();
}

TStarWin::~TStarWin()
{
    // The information window writes its place through our profile.
    delete info_.data();
    delete timeCont_.data();
    delete dispcont_.data();
    delete stClock_.data();
    // A run that ended in a fatal catalogue failure writes nothing.
    if (loaded_ && profile_)
        saveSettings(model_->settings, *profile_);
}

bool TStarWin::setUp(int *exitCode)
{
    profile_ = std::make_unique<Profile>("VORU.INI");
    BoxMessageSink messages(this);
    const LoadResult result = model_->loadCatalogue(".", messages);
    if (!result.loaded) {
        if (exitCode)
            *exitCode = result.exitCode;
        return false;
    }
    loaded_ = true;
    // The run starts at the civil time of the site the settings name.
    loadSettings(model_->settings, *profile_, SimulatedTime{});
    model_->settings.time = siteTimeNow(model_->settings.location);
    if (model_->settings.dialog.infoVisible == 1)
        showInfoWindow();
    model_->applyColors();
    showSiteName();
    const DialogSettings &shown = model_->settings.dialog;
    for (const auto &[flag, id] : {std::pair{shown.timeContVisible, int(cmd::TimeController)},
                                   std::pair{shown.dispcontVisible, int(cmd::ViewController)},
                                   std::pair{shown.stClockVisible, int(cmd::SiderealClock)}})
        if (flag == 1)
            toggleControllerWindow(id);
    return true;
}

// ---- Commands ---------------------------------------------------------------

void TStarWin::command(int id)
{
    commands_.run(id);
    emit commandStatesChanged();
}

void TStarWin::addOwnCommands()
{
    const auto always = std::function<bool()>();
    commands_.add(cmd::InfoWindow, [this] { toggleInfoWindow(); }, always,
                  [this] { return info_ && info_->isVisible(); });
    for (int id : {cmd::TimeController, cmd::ViewController, cmd::SiderealClock})
        commands_.add(id, [this, id] { toggleControllerWindow(id); }, always, [this, id] {
            const ToolWindow *window = controllerWindow(id);
            return window && window->isVisible();
        });
    commands_.add(cmd::ConstellationHelp, [this] {
        emit helpRequested(QString::fromLatin1(kConstellationHelpFile), lastConstellation_ + 1);
    });
    commands_.add(cmd::RunForward, [this] { toggleRun(1); }, always, [this] { return runState_ == 1; });
    commands_.add(cmd::RunReverse, [this] { toggleRun(2); }, always, [this] { return runState_ == 2; });
    commands_.add(cmd::AutoRunSettings, [this] { openAutoRunDialog(); });
    commands_.add(cmd::RunMacro, [this] { chooseAndRunMacro(); }, [this] { return !macroRunning_; });
    // Without a frame around it the view goes full screen on its own
    // window; a frame registers its own full screen over this one.
    commands_.add(
        cmd::FullScreen,
        [this] {
            if (!fullScreen_)
                fullScreen_ = new FullScreenMode(window(), [this] {
                    viewChange();
                    emit commandStatesChanged();
                });
            fullScreen_->toggle();
        },
        always, [this] { return fullScreen_ && fullScreen_->active(); });
}

void TStarWin::toggleInfoWindow()
{
    if (info_ && info_->isVisible())
        info_->hide();  // its hidden() signal clears the marker
    else
        showInfoWindow();
}

void TStarWin::showInfoWindow()
{
    if (!info_ && profile_) {
        info_ = new TInfoDlg(*profile_, this);
        connect(info_, &TInfoDlg::hidden, this, &TStarWin::infoWindowHidden);
    }
    if (!info_)
        return;
    info_->show();
    model_->settings.dialog.marker = 1;
}

TInfoDlg *TStarWin::infoWindow() const
{
    return info_.data();
}

void TStarWin::infoWindowHidden()
{
    model_->settings.dialog.marker = 0;
    setMarker(std::nullopt);
    pick_ = {};
    emit commandStatesChanged();
}

ToolWindow *TStarWin::controllerWindow(int id) const
{
    switch (id) {
    case cmd::TimeController: return timeCont_.data();
    case cmd::ViewController: return dispcont_.data();
    case cmd::SiderealClock: return stClock_.data();
    default: return nullptr;
    }
}

void TStarWin::toggleControllerWindow(int id)
{
    ToolWindow *window = controllerWindow(id);
    if (window && window->isVisible()) {
        window->hide();
        return;
    }
    if (!window && profile_) {
        switch (id) {
        case cmd::TimeController: window = timeCont_ = new TTimeContDlg(*profile_, this, this); break;
        case cmd::ViewController: window = dispcont_ = new TDispcont(*profile_, *this, this); break;
        case cmd::SiderealClock: window = stClock_ = new TSTDlg(*profile_, model_->settings.location, this); break;
        default: return;
        }
        connect(window, &ToolWindow::hidden, this, &TStarWin::commandStatesChanged);
    }
    if (window)
        window->show();
}

void TStarWin::discardTrails()
{
    frame_.discardTrails();
}

bool TStarWin::saveBitmap(const QString &path)
{
    return saveBitmapFile(picture(), path);
}

void TStarWin::showSiteName()
{
    emit siteChanged(QString::fromStdString(model_->settings.location.name));
}

bool TStarWin::saveDialogState()
{
    const bool infoShown = info_ && info_->isVisible();
    DialogSettings &dialog = model_->settings.dialog;
    dialog.infoVisible = infoShown ? 1 : 0;
    dialog.marker = dialog.infoVisible;
    const auto shown = [this](int id) { return commandChecked(id) ? 1 : 0; };
    dialog.timeContVisible = shown(cmd::TimeController);
    dialog.dispcontVisible = shown(cmd::ViewController);
    dialog.stClockVisible = shown(cmd::SiderealClock);
    return profile_ ? nocturva::saveDialogState(dialog, *profile_) : true;
}

// ---- Continuous running --------------------------------------------------------

void TStarWin::toggleRun(int direction)
{
    if (runState_ == direction) {
        runState_ = 0;
        if (runTimer_)
            runTimer_->stop();
        emit statusMessage(QString());
        return;
    }
    // Stopped, or running the other way: (re)start in this direction.
    startRun(direction, startPeriod_);
}

void TStarWin::startRun(int direction, int periodMs)
{
    if (!runTimer_) {
        runTimer_ = new QTimer(this);
        runTimer_->setSingleShot(true);
        connect(runTimer_, &QTimer::timeout, this, &TStarWin::autoRunTick);
    }
    runState_ = direction;
    emit statusMessage(QString::fromUtf8(kRunningText));
    runTimer_->start(std::max(periodMs, 0));
}

void TStarWin::autoRunTick()
{
    if (runTimer_)
        runTimer_->stop();
    if (runState_ == 0 || !loaded_)
        return;
    Settings &settings = model_->settings;
    advanceRunTime(settings, runState_, siteTimeNow(settings.location));
    if (trackedSolarBody(trackingTarget_) >= 0) {
        // The body's place at the new instant turns the view before the picture is drawn.
        model_->advance();
        trackBody(settings, model_->projection, model_->catalogue, trackingTarget_);
    }
    redraw();
    // Armed only after the redraw, so ticks never pile up and the event
    // loop runs between them even with a period of 0.
    if (runState_ != 0 && runTimer_)
        runTimer_->start(std::max(decimalInt(settings.autoRun.wait), 0));
}

void TStarWin::openAutoRunDialog()
{
    if (!profile_)
        return;
    TAutoSetDlg dialog(model_->settings.autoRun, trackingTarget_, startPeriod_, *profile_, this, this);
    connect(&dialog, &TAutoSetDlg::helpRequested, this, &TStarWin::helpRequested);
    dialog.exec();
}

// ---- Macros -------------------------------------------------------------------

void TStarWin::chooseAndRunMacro()
{
    QFileDialog dialog(this);
    makeBrowsingSafe(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("NocturvaMacro(*.NCM)"));
    dialog.setDefaultSuffix(QStringLiteral("NCM"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    runMacro(dialog.selectedFiles().first());
}

void TStarWin::runMacro(const QString &path)
{
    macroRunning_ = true;
    emit commandStatesChanged();
    // A device or a FIFO would block the reading for ever: regular files only.
    std::ifstream file;
    if (regularFileProblem(QFile::encodeName(path).toStdString(), FileUse::Open).empty())
        file.open(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!file.is_open()) {
        MessageBoxes::show(nullptr, QStringLiteral("ファイルをオープンできません. - %1").arg(path),
                           QStringLiteral("ファイルエラー"), MessageIcon::Stop);
        macroRunning_ = false;
        emit commandStatesChanged();
        return;
    }
    const QPointer<TStarWin> self(this);
    std::string line;
    while (readMacroLine(file, line)) {
        const MacroStatement statement = parseMacroLine(line);
        if (statement.kind == MacroStatement::Invalid) {
            const QString word = QString::fromStdString(cp932ToUtf8(statement.token));
            MessageBoxes::show(this, QStringLiteral("%1 は無効なコマンドです").arg(word), QString(),
                               MessageIcon::Exclamation);
        } else if (statement.kind == MacroStatement::Command && statement.command == MacroCommand::Pause) {
            macroPause();
        }
        if (!self)
            return;  // the window went away while the script waited
    }
    macroRunning_ = false;
    emit commandStatesChanged();
}

void TStarWin::macroPause()
{
    // The program stays usable while the script waits: menus, tool bar,
    // mouse and tool windows all run in this loop until a key is pressed
    // here (or the application quits, which ends every loop).
    QEventLoop loop;
    macroPaused_ = true;
    pauseLoop_ = &loop;
    loop.exec();
    pauseLoop_ = nullptr;
    macroPaused_ = false;
}

// ---- Composition and paint ----------------------------------------------------

void TStarWin::compose()
{
    const SkyInstant instant = model_->advance();
    status_ = DrawFrame(*model_, instant, frame_);
    update();
    emit frameComposed(status_);
}

void TStarWin::redraw()
{
    if (!loaded_)
        return;
    compose();
    // The new picture does not hold the marker; the next pointer move draws it.
    setMarker(std::nullopt);
}

void TStarWin::viewChange()
{
    frame_.discardTrails();
    redraw();
}

void TStarWin::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage &image = frame_.image();
    if (image.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(0, 0, image);
    if (!marker_)
        return;
    // The marker is XORed onto a copy of the pixels under it, so the picture
    // itself never holds it.
    const QRect box = markerBox(*marker_).adjusted(0, 0, 1, 1);
    QImage patch = image.copy(box);
    {
        QPainter marker(&patch);
        marker.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        marker.setPen(QColor::fromRgb(model_->palette.color(kMarkerPaletteEntry)));
        marker.setBrush(Qt::NoBrush);
        marker.drawEllipse(QRect(0, 0, box.width() - 2, box.height() - 2));
    }
    for (int y = 0; y < patch.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(patch.scanLine(y));
        for (int x = 0; x < patch.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    painter.drawImage(box.topLeft(), patch);
}

void TStarWin::resizeEvent(QResizeEvent *event)
{
    model_->projection.screenWidth = event->size().width();
    model_->projection.screenHeight = event->size().height();
    frame_.discard();
    redraw();
}

bool TStarWin::event(QEvent *event)
{
    if (event->type() == SkyMessageEvent::eventType()) {
        const auto *message = static_cast<SkyMessageEvent *>(event);
        switch (message->message()) {
        case UM_SKYUPDATE:
            model_->projection.setFieldOfViewLevel(model_->settings.display.fieldOfViewLevel());
            showSiteName();  // the site dialog's 更新 changes the site with the dialog still open
            redraw();
            emit commandStatesChanged();
            return true;
        case UM_EDITSELECT:  // the sky editor's selection is drawn marked
            redraw();
            return true;
        case UM_AUTORUN:
            if (message->wParam() == 1 || message->wParam() == 2) {
                startRun(static_cast<int>(message->wParam()), startPeriod_);
                emit commandStatesChanged();
            }
            return true;
        case UM_TIMESTEP: {
            const long long step = message->wParam();
            const bool inRange = step >= std::numeric_limits<int>::min() && step <= std::numeric_limits<int>::max();
            stepTime(model_->settings, inRange ? static_cast<int>(step) : 0, 1);
            redraw();
            return true;
        }
        default: break;
        }
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        redraw();
    return handled;
}

void TStarWin::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    macroPaused_ = false;  // any key ends a macro's Pause
    if (pauseLoop_)
        pauseLoop_->quit();
}

// ---- Mouse ------------------------------------------------------------------

void TStarWin::horizontalAt(const QPoint &pos, double &azimuth, double &altitude) const
{
    const Projection &projection = model_->projection;
    azimuth = projection.viewAzimuthDegrees;
    altitude = projection.viewAltitudeDegrees;
    projection.ScreenToHorizontal(pos.x(), pos.y(), azimuth, altitude);
}

void TStarWin::mousePressEvent(QMouseEvent *event)
{
    if (!loaded_ || (mouseTool_ && mouseTool_->mousePress(*event)))
        return;
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        const std::unique_ptr<QMenu> menu = buildContextMenu(pos);
        menu->exec(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    press_ = {};
    press_.captured = true;
    press_.viewAzimuth = viewAzimuthOf(model_->settings.display);
    press_.viewAltitude = viewAltitudeOf(model_->settings.display);
    horizontalAt(pos, press_.pressedAzimuth, press_.pressedAltitude);
}

void TStarWin::provisionalView(const QPoint &pos, double &azimuth, double &altitude) const
{
    double pointAzimuth = 0;
    double pointAltitude = 0;
    horizontalAt(pos, pointAzimuth, pointAltitude);
    // The sky follows the mouse: the view turns against the pointer's motion.
    azimuth = normalizedAzimuth(press_.pressedAzimuth - pointAzimuth + press_.viewAzimuth);
    altitude = std::clamp(press_.pressedAltitude - pointAltitude + press_.viewAltitude, -90.0, 90.0);

    // That turn is exact only near the view centre: away from it a degree of
    // azimuth is not the same distance on the screen at the old and the new
    // altitude. The same correction, repeated from the turned view, brings
    // the pressed sky point under the pointer.
    constexpr int kRefinements = 4;
    constexpr double kCloseEnoughDegrees = 1.0 / 600;
    Projection trial = model_->projection;
    for (int i = 0; i < kRefinements; ++i) {
        trial.viewAzimuthDegrees = azimuth;
        trial.viewAltitudeDegrees = altitude;
        trial.BuildProjection();
        double a = azimuth;
        double h = altitude;
        trial.ScreenToHorizontal(pos.x(), pos.y(), a, h);
        const double azimuthError = azimuthDifference(press_.pressedAzimuth - a);
        const double altitudeError = press_.pressedAltitude - h;
        if (std::abs(azimuthError) * std::cos(radiansFromDegrees(h)) + std::abs(altitudeError) < kCloseEnoughDegrees)
            break;
        azimuth = normalizedAzimuth(azimuth + azimuthError);
        altitude = std::clamp(altitude + altitudeError, -90.0, 90.0);
    }
}

void TStarWin::dragTo(const QPoint &pos)
{
    if (!press_.moved) {
        press_.moved = true;
        setCursor(Qt::ClosedHandCursor);
    }
    double pointAzimuth = 0;
    double pointAltitude = 0;
    horizontalAt(pos, pointAzimuth, pointAltitude);
    emit statusMessage(QString::asprintf("視点変更中 ⊿A:%+6.1lf  , ⊿h:%+6.1lf",
                                         azimuthDifference(pointAzimuth - press_.pressedAzimuth),
                                         pointAltitude - press_.pressedAltitude));
    double azimuth = 0;
    double altitude = 0;
    provisionalView(pos, azimuth, altitude);

    // The picture shows the provisional view, the stored view stays until
    // the release.
    DisplaySettings &display = model_->settings.display;
    const DisplaySettings stored = display;
    storeAngle(display.azimuthDegrees, display.azimuthMinutes, azimuth, MinuteRounding::TowardZero);
    storeAngle(display.altitudeDegrees, display.altitudeMinutes, altitude, MinuteRounding::TowardZero);
    frame_.discardTrails();
    compose();
    setMarker(std::nullopt);
    display = stored;
    buildProjection(model_->projection, model_->settings);
}

void TStarWin::mouseMoveEvent(QMouseEvent *event)
{
    if (!loaded_ || (mouseTool_ && mouseTool_->mouseMove(*event)))
        return;
    const QPoint pos = event->position().toPoint();
    if (press_.captured) {
        dragTo(pos);
        return;
    }
    if (runState_ != 0)
        return;
    trackPointer(pos);
}

void TStarWin::mouseReleaseEvent(QMouseEvent *event)
{
    if (!loaded_ || (mouseTool_ && mouseTool_->mouseRelease(*event)) || event->button() != Qt::LeftButton)
        return;
    const bool moved = press_.captured && press_.moved;
    if (moved) {
        setCursor(Qt::SizeAllCursor);
        double azimuth = 0;
        double altitude = 0;
        provisionalView(event->position().toPoint(), azimuth, altitude);
        DisplaySettings &display = model_->settings.display;
        storeAngle(display.azimuthDegrees, display.azimuthMinutes, azimuth, MinuteRounding::TowardZero);
        storeAngle(display.altitudeDegrees, display.altitudeMinutes, altitude, MinuteRounding::TowardZero);
    }
    press_ = {};
    if (moved)
        viewChange();
    else
        redraw();
}

void TStarWin::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!loaded_ || (mouseTool_ && mouseTool_->mouseDoubleClick(*event)) || event->button() != Qt::LeftButton)
        return;
    double azimuth = 0;
    double altitude = 0;
    horizontalAt(event->position().toPoint(), azimuth, altitude);
    if (!applyHorizonRule(altitude, QStringLiteral("クイックされた位置は地平線以下です．\n"
                                                   "地平線をラインモードで表示しますか ？")))
        return;
    DisplaySettings &display = model_->settings.display;
    storeAngle(display.azimuthDegrees, display.azimuthMinutes, azimuth, MinuteRounding::Down);
    storeAngle(display.altitudeDegrees, display.altitudeMinutes, altitude, MinuteRounding::Down);
    viewChange();
}

bool TStarWin::applyHorizonRule(double altitude, const QString &question)
{
    ViewSettings &view = model_->settings.view;
    switch (horizonStepFor(view, altitude)) {
    case HorizonStep::AskForLine:
        // Below a filled ground the new centre would be hidden: draw the horizon as a line.
        if (MessageBoxes::show(this, question, QStringLiteral("確認"), MessageIcon::Question,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
            return false;
        view.horizonPaint = 0;
        break;
    case HorizonStep::Line: view.horizonPaint = 0; break;
    case HorizonStep::Fill: view.horizonPaint = 1; break;
    case HorizonStep::Keep: break;
    }
    return true;
}

void TStarWin::trackPointer(const QPoint &pos)
{
    double azimuth = 0;
    double altitude = 0;
    horizontalAt(pos, azimuth, altitude);
    const Projection &projection = model_->projection;
    const FixedVec pointed = pointedEquatorialOfDate(projection, azimuth, altitude);
    emit statusMessage(pointerStatusText(azimuth, altitude, pointed));

    if (!info_ || !info_->isVisible())
        return;
    // Only what the user can see near the pointer is picked, bodies first.
    const ViewSettings &view = model_->settings.view;
    VisiblePick look;
    look.x = pos.x();
    look.y = pos.y();
    look.starLimitTenths = pickStarLimit(view.starBright);
    look.drawnStarLimitTenths = status_.starLimit;
    look.bodiesShown = view.wakusei != 0;
    look.discRadius = sunDiscRadius(projection);
    look.groundFilled = view.horizon != 0 && view.horizonPaint != 0;
    pick_ = pickVisible(model_->catalogue, projection, pointed, look);
    const UnitVec16 dir = pickedDirectionOfDate(model_->catalogue, projection, pick_);
    int x = 0;
    int y = 0;
    if (pick_.kind != PickKind::None && projection.ProjectEquatorial(dir.x, dir.y, dir.z, x, y) == kProjected)
        setMarker(QPoint(x, y));
    else
        setMarker(std::nullopt);
    const auto [first, second] = pickedObjectTexts(*model_, pick_);
    info_->setLines(first, second);
}

void TStarWin::setMarker(std::optional<QPoint> at)
{
    if (marker_ == at)
        return;
    if (marker_)
        update(markerBox(*marker_).adjusted(0, 0, 1, 1));
    marker_ = at;
    if (marker_)
        update(markerBox(*marker_).adjusted(0, 0, 1, 1));
}

// ---- Context menu -----------------------------------------------------------

std::unique_ptr<QMenu> TStarWin::buildContextMenu(const QPoint &pos)
{
    auto menu = std::make_unique<QMenu>(this);
    auto add = [this, &menu](const QString &text, int id) {
        QAction *action = menu->addAction(text);
        action->setEnabled(commandEnabled(id));
        connect(action, &QAction::triggered, this, [this, id] { command(id); });
    };

    addSkyEditorItems(*menu, pos);
    if (QFileInfo::exists(QString::fromLatin1(kConstellationHelpFile))) {
        double azimuth = 0;
        double altitude = 0;
        horizontalAt(pos, azimuth, altitude);
        const FixedVec pointed = pointedEquatorialOfDate(model_->projection, azimuth, altitude);
        lastConstellation_ = nearestConstellation(model_->catalogue.constellations(), model_->projection, pointed);
        const auto &names = model_->resources.constellationJapanese;
        const bool named = lastConstellation_ >= 0 && static_cast<std::size_t>(lastConstellation_) < names.size();
        add(named ? QStringLiteral("星座解説 『 %1座 』").arg(names[static_cast<std::size_t>(lastConstellation_)])
                  : QStringLiteral("星座解説 『 - 』"),
            cmd::ConstellationHelp);
        menu->addSeparator();
    }
    for (const ContextItem &item : contextMenu()) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        const char *text = item.text ? item.text : findCommand(item.id)->menuText;
        add(QString::fromUtf8(text), item.id);
    }
    return menu;
}

void TStarWin::addSkyEditorItems(QMenu &menu, const QPoint &pos)
{
    // While the sky editor is shown: 頂点の削除(&P) and 線分の削除(&L) for
    // the figure at the point, and a separator.
    if (mouseTool_)
        mouseTool_->addContextItems(menu, pos);
}

}  // namespace nocturva
