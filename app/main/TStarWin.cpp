#include "main/TStarWin.h"

#include "common/Angles.h"
#include "common/Cp932.h"
#include "common/DecimalText.h"
#include "common/MacroScript.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/SkyPointerText.h"
#include "main/TInfoDlg.h"
#include "sky/AutoRun.h"
#include "sky/SiteClock.h"
#include "sky/SkyState.h"
#include "sky/TimeArguments.h"
#include "sky/TimeSteps.h"
#include "sky/ViewDirection.h"
#include "sky/ViewSetup.h"
#include "tools/TAutoSetDlg.h"
#include "tools/TDateTimeDlg.h"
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
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>

namespace nocturva {
namespace {

// Command identifiers of the sky view.
enum Command : int {
    kZoomIn = 1,
    kZoomOut = 2,
    kEast = 5,
    kInfoWindow = 7,
    kWest = 10,
    kSouth = 11,
    kNorth = 12,
    kZenith = 13,
    kHorizonView = 14,
    kAltitude45 = 48,
    kSaveBitmap = 49,
    kConstellationHelp = 88,
    kHelpContents = 99,
    kSiderealBox = 124,
    kFullScreen = 55530,
    kOrbitalElements = 55537,
    kUserDrawingsMenu = 55539,
};

// The controller windows and the simulated time dialog.
constexpr int kTimeController = 8;
constexpr int kViewController = 15;
constexpr int kDateTimeDialog = 101;
constexpr int kSiderealClock = 132;

// Commands whose windows and dialogs are not part of the sky view yet:
// shown disabled, doing nothing.
constexpr std::array kPendingCommands{
    17, 18, 85, 102, 103, 104, 105, 125, 2009, 50001, 50002,
    55531, 55533, 55534, 55538, 55540, 55541, 55542,
};

// The display switches: toggled between 1 and anything else, then a redraw.
struct Toggle {
    int id;
    int ViewSettings::*flag;
};
constexpr std::array kViewToggles{
    Toggle{126, &ViewSettings::starName1},  Toggle{51, &ViewSettings::starName4},
    Toggle{147, &ViewSettings::realView},   Toggle{127, &ViewSettings::seizaName1},
    Toggle{136, &ViewSettings::seizaLine1}, Toggle{130, &ViewSettings::wakusei},
    Toggle{128, &ViewSettings::seiun},      Toggle{131, &ViewSettings::horizon},
    Toggle{146, &ViewSettings::direction},  Toggle{21, &ViewSettings::earthLight},
    Toggle{143, &ViewSettings::line3},      Toggle{50, &ViewSettings::centerMark},
};
constexpr int kPrintPreview = 86;  // PRINT PrMode

// Continuous running and macros.
constexpr int kPrint = 85;
constexpr int kAutoRunSettings = 108;
constexpr int kRunForward = 109;
constexpr int kRunReverse = 110;
constexpr int kRunMacro = 55536;
constexpr const char *kRunningText = "連続運転中";

// The direction commands: each sets one of the two view angles.
struct Direction {
    int id;
    bool azimuth;  // else altitude
    const char *degrees;
};
constexpr std::array kDirections{
    Direction{kEast, true, "90"},  Direction{kWest, true, "270"},     Direction{kSouth, true, "0"},
    Direction{kNorth, true, "180"}, Direction{kZenith, false, "90"},  Direction{kAltitude45, false, "45"},
    Direction{kHorizonView, false, "0"},
};

constexpr int kMarkerPaletteEntry = 74;
constexpr const char *kConstellationHelpFile = "SEIZAHLP.HLP";
constexpr const char *kHelpFile = "VORU.HLP";

int *toggleFlag(Settings &settings, int id)
{
    if (id == kPrintPreview)
        return &settings.print.prMode;
    for (const Toggle &toggle : kViewToggles)
        if (toggle.id == id)
            return &(settings.view.*toggle.flag);
    return nullptr;
}

const Direction *findDirection(int id)
{
    const auto it = std::find_if(kDirections.begin(), kDirections.end(), [id](const Direction &d) { return d.id == id; });
    return it == kDirections.end() ? nullptr : &*it;
}

bool isPending(int id)
{
    return std::find(kPendingCommands.begin(), kPendingCommands.end(), id) != kPendingCommands.end();
}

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
    emit siteChanged(QString::fromStdString(model_->settings.location.name));
    const DialogSettings &shown = model_->settings.dialog;
    for (const auto &[flag, id] : {std::pair{shown.timeContVisible, kTimeController},
                                   std::pair{shown.dispcontVisible, kViewController},
                                   std::pair{shown.stClockVisible, kSiderealClock}})
        if (flag == 1)
            toggleControllerWindow(id);
    return true;
}

// ---- Commands ---------------------------------------------------------------

void TStarWin::command(int id)
{
    runCommand(id);
    emit commandStatesChanged();
}

void TStarWin::runCommand(int id)
{
    if (!commandEnabled(id))
        return;
    Settings &settings = model_->settings;
    if (int *flag = toggleFlag(settings, id)) {
        *flag = *flag == 1 ? 0 : 1;
        redraw();
        return;
    }
    if (const Direction *direction = findDirection(id)) {
        DisplaySettings &display = settings.display;
        (direction->azimuth ? display.azimuthDegrees : display.altitudeDegrees) = direction->degrees;
        (direction->azimuth ? display.azimuthMinutes : display.altitudeMinutes) = "0";
        viewChange();
        return;
    }
    if (isTimeStepCommand(id)) {
        stepTime(settings, id, 1);
        redraw();
        return;
    }
    switch (id) {
    case kZoomIn: zoomTo(zoomInLevel(settings.display.fieldOfViewLevel())); break;
    case kZoomOut: zoomTo(zoomOutLevel(settings.display.fieldOfViewLevel())); break;
    case kInfoWindow: toggleInfoWindow(); break;
    case kTimeController:
    case kViewController:
    case kSiderealClock: toggleControllerWindow(id); break;
    case kDateTimeDialog: openDateTimeDialog(); break;
    case kOrbitalElements: model_->state.orbitalElementsMode = !model_->state.orbitalElementsMode; break;
    case kSiderealBox: showSiderealBox(); break;
    case kSaveBitmap: saveBitmapAs(); break;
    case kFullScreen: toggleFullScreen(); break;
    case kConstellationHelp: emit helpRequested(QString::fromLatin1(kConstellationHelpFile), lastConstellation_ + 1); break;
    case kHelpContents: emit helpRequested(QString::fromLatin1(kHelpFile), 0); break;
    case kRunForward: toggleRun(1); break;
    case kRunReverse: toggleRun(2); break;
    case kAutoRunSettings: openAutoRunDialog(); break;
    case kRunMacro: chooseAndRunMacro(); break;
    default: break;
    }
}

bool TStarWin::commandEnabled(int id) const
{
    // No printing, and no second macro, while a macro runs.
    if ((id == kPrint || id == kRunMacro) && macroRunning_)
        return false;
    if (isPending(id))
        return false;
    const int level = model_->settings.display.fieldOfViewLevel();
    switch (id) {
    case kZoomIn: return level > kMinFieldOfViewLevel;
    case kZoomOut: return level != kMaxFieldOfViewLevel;
    case kInfoWindow:
    case kTimeController:
    case kViewController:
    case kSiderealClock:
    case kDateTimeDialog:
    case kOrbitalElements:
    case kSiderealBox:
    case kSaveBitmap:
    case kFullScreen:
    case kConstellationHelp:
    case kHelpContents:
    case kUserDrawingsMenu:
    case kAutoRunSettings:
    case kRunForward:
    case kRunReverse:
    case kRunMacro:
    case kPrintPreview: return true;
    default: break;
    }
    return findDirection(id) || isTimeStepCommand(id) ||
           std::any_of(kViewToggles.begin(), kViewToggles.end(), [id](const Toggle &t) { return t.id == id; });
}

bool TStarWin::commandChecked(int id) const
{
    switch (id) {
    case kInfoWindow: return info_ && info_->isVisible();
    case kTimeController:
    case kViewController:
    case kSiderealClock: {
        const ToolWindow *window = controllerWindow(id);
        return window && window->isVisible();
    }
    case kOrbitalElements: return model_->state.orbitalElementsMode;
    case kFullScreen: return fullScreen_;
    case kRunForward: return runState_ == 1;
    case kRunReverse: return runState_ == 2;
    default: break;
    }
    if (id == kPrintPreview)
        return model_->settings.print.prMode == 1;
    for (const Toggle &toggle : kViewToggles)
        if (toggle.id == id)
            return model_->settings.view.*toggle.flag == 1;
    return false;
}

void TStarWin::zoomTo(int level)
{
    DisplaySettings &display = model_->settings.display;
    if (level == display.fieldOfViewLevel())
        return;
    display.scale = intText(level);
    model_->projection.setFieldOfViewLevel(level);
    viewChange();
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
    case kTimeController: return timeCont_.data();
    case kViewController: return dispcont_.data();
    case kSiderealClock: return stClock_.data();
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
        case kTimeController: window = timeCont_ = new TTimeContDlg(*profile_, this, this); break;
        case kViewController: window = dispcont_ = new TDispcont(*profile_, *this, this); break;
        case kSiderealClock: window = stClock_ = new TSTDlg(*profile_, model_->settings.location, this); break;
        default: return;
        }
        connect(window, &ToolWindow::hidden, this, &TStarWin::commandStatesChanged);
    }
    if (window)
        window->show();
}

void TStarWin::openDateTimeDialog()
{
    if (!profile_)
        return;
    TDateTimeDlg dialog(*profile_, model_->settings.time, model_->settings.location, this, this);
    connect(&dialog, &TDateTimeDlg::helpRequested, this, &TStarWin::helpRequested);
    dialog.exec();
}

void TStarWin::discardTrails()
{
    frame_.discardTrails();
}

void TStarWin::showStatus(const QString &text)
{
    emit statusMessage(text);
}

void TStarWin::showSiderealBox()
{
    const TimeArguments args = timeArgumentsOf(model_->settings);
    const QString text = QString::asprintf(
        "θ: %15.7lf (地方恒星時)\nTu: %15.7lf (2000/1/1を基準に36525で割った数値)\nTj: %15.7lf\n\n",
        args.localSiderealDegrees, args.t, args.julianDay0);
    MessageBoxes::show(this, text, QStringLiteral("θ,Tu,Tjの表示"), MessageIcon::Information);
}

bool TStarWin::saveBitmap(const QString &path)
{
    const QImage &image = picture();
    if (image.isNull() || path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "BMP")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void TStarWin::saveBitmapAs()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)"));
    dialog.setDefaultSuffix(QStringLiteral("BMP"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    if (!saveBitmap(path))
        MessageBoxes::show(this, QStringLiteral("%1 に書き込めません").arg(QFileInfo(path).fileName()),
                           QStringLiteral("ファイルエラー"), MessageIcon::Exclamation);
}

void TStarWin::toggleFullScreen()
{
    frame_.discardTrails();
    QWidget *frame = window();
    if (!fullScreen_) {
        savedWindowState_ = frame->windowState();
        frame->showFullScreen();
    } else {
        frame->setWindowState(savedWindowState_);
        frame->show();
    }
    fullScreen_ = !fullScreen_;
}

bool TStarWin::saveDialogState()
{
    const bool infoShown = info_ && info_->isVisible();
    DialogSettings &dialog = model_->settings.dialog;
    dialog.infoVisible = infoShown ? 1 : 0;
    dialog.marker = dialog.infoVisible;
    const auto shown = [this](int id) { return commandChecked(id) ? 1 : 0; };
    dialog.timeContVisible = shown(kTimeController);
    dialog.dispcontVisible = shown(kViewController);
    dialog.stClockVisible = shown(kSiderealClock);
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
        Projection &projection = model_->projection;
        applySettings(projection, settings);
        projection.BuildProjection();
        UpdateSkyState(projection, settings.time, model_->catalogue, model_->state);
        trackBody(settings, projection, model_->catalogue, trackingTarget_);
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
    std::ifstream file(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!file) {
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
    status_ = ComposeFrame(*model_, frame_);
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
            redraw();
            emit commandStatesChanged();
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
    if (!loaded_)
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
    applySettings(model_->projection, model_->settings);
    model_->projection.BuildProjection();
}

void TStarWin::mouseMoveEvent(QMouseEvent *event)
{
    if (!loaded_)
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
    if (!loaded_ || event->button() != Qt::LeftButton)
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
    if (!loaded_ || event->button() != Qt::LeftButton)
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
    if (altitude < 0 && view.horizon == 1 && view.horizonPaint == 1) {
        // Below a filled ground the new centre would be hidden: draw the horizon as a line.
        if (view.horizonAuto != 1 &&
            MessageBoxes::show(this, question, QStringLiteral("確認"), MessageIcon::Question,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
            return false;
        view.horizonPaint = 0;
    } else if (altitude >= 0 && view.horizonPaint == 0 && view.horizonAuto == 1) {
        view.horizonPaint = 1;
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
    const Catalogue &catalogue = model_->catalogue;
    pick_ = pickNearest(catalogue, projection, pickStarLimit(model_->settings.view.starBright), pointed);
    if (pick_.kind == PickKind::None) {
        setMarker(std::nullopt);
        return;
    }
    const UnitVec16 dir = pick_.kind == PickKind::Star
                              ? catalogue.stars()[static_cast<std::size_t>(pick_.index)].dir
                              : catalogue.deepSky()[static_cast<std::size_t>(pick_.index)].dir;
    int x = 0;
    int y = 0;
    if (projection.ProjectCatalogue(dir.x, dir.y, dir.z, x, y) == kProjected)
        setMarker(QPoint(x, y));
    else
        setMarker(std::nullopt);
    const auto [first, second] = pickedObjectTexts(catalogue, pick_);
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
            kConstellationHelp);
        menu->addSeparator();
    }
    add(QStringLiteral("全画面表示(&F)"), kFullScreen);
    menu->addSeparator();
    add(QStringLiteral("ズーム・イン(&I)"), kZoomIn);
    add(QStringLiteral("ズーム・アウト(&O)"), kZoomOut);
    menu->addSeparator();
    add(QStringLiteral("シミュレート時刻の設定(&T)..."), 101);
    add(QStringLiteral("連続運転(&A)..."), 109);
    add(QStringLiteral("画面表示の設定(&D)..."), 105);
    return menu;
}

void TStarWin::addSkyEditorItems(QMenu &, const QPoint &)
{
    // The sky editor is not part of the view yet. While it is shown, its
    // hit test at the point adds 頂点の削除(&P) (50001) and 線分の削除(&L)
    // (50002) here, followed by a separator.
}

}  // namespace nocturva
