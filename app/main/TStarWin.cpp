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
#include "main/AutoRunner.h"
#include "main/MacroRunner.h"
#include "main/TInfoDlg.h"
#include "main/ToolWindowSet.h"
#include "main/ViewCommands.h"
#include "sky/AutoRun.h"
#include "sky/DragSolver.h"
#include "sky/ObjectSearch.h"
#include "sky/SiteClock.h"
#include "sky/SkyAdvance.h"
#include "sky/TimeArguments.h"
#include "sky/TimeSteps.h"
#include "sky/ViewDirection.h"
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
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>

namespace nocturva {
namespace {

constexpr const char *kConstellationHelpFile = "SEIZAHLP.HLP";

// The box of the pick marker around a picked object's point: the circle
// from (x - 4, y - 4) to (x + 6, y + 6).
QRect markerBox(const QPoint &at)
{
    return {at.x() - 4, at.y() - 4, 10, 10};
}

}  // namespace

TStarWin::TStarWin(QWidget *parent, Profile *profile)
    : QWidget(parent),
      model_(std::make_unique<SkyModel>()),
      ownProfile_(profile ? nullptr : std::make_unique<Profile>("VORU.INI")),
      profile_(profile ? profile : ownProfile_.get()),
      toolWindows_(new ToolWindowSet(*this)),
      runner_(new AutoRunner(*this, this)),
      macro_(new MacroRunner(*this, this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // paint copies the whole picture; nothing is erased
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    addViewCommands(commands_, *this);
    addDialogCommands(commands_, *this);
    toolWindows_->addCommands(commands_);
    runner_->addCommands(commands_);
    macro_->addCommands(commands_);
    addOwnCommands();
    connect(toolWindows_, &ToolWindowSet::changed, this, &TStarWin::commandStatesChanged);
    connect(runner_, &AutoRunner::stateChanged, this, &TStarWin::commandStatesChanged);
    connect(macro_, &MacroRunner::stateChanged, this, &TStarWin::commandStatesChanged);
    connect(toolWindows_, &ToolWindowSet::infoShown, this, [this] { model_->settings.dialog.marker = 1; });
    connect(toolWindows_, &ToolWindowSet::infoHidden, this, [this] {
        model_->settings.dialog.marker = 0;
        setMarker(std::nullopt);
        pick_ = {};
    });
}

TStarWin::~TStarWin()
{
    // The tool windows write their places through the profile.
    delete toolWindows_;
    // A run that ended in a fatal catalogue failure writes nothing.
    if (loaded_)
        saveSettings(model_->settings, *profile_);
}

bool TStarWin::setUp(int *exitCode)
{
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
    model_->applyColors();
    showSiteName();
    toolWindows_->restore(model_->settings.dialog);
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
    commands_.add(cmd::ConstellationHelp, [this] {
        emit helpRequested(QString::fromLatin1(kConstellationHelpFile), lastConstellation_ + 1);
    });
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

TInfoDlg *TStarWin::infoWindow() const
{
    return toolWindows_->info();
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
    toolWindows_->store(model_->settings.dialog);
    return nocturva::saveDialogState(model_->settings.dialog, *profile_);
}

// ---- Continuous running and macros -------------------------------------------

int TStarWin::runState() const
{
    return runner_->state();
}

void TStarWin::autoRunTick()
{
    runner_->tick();
}

int TStarWin::trackingTarget() const
{
    return runner_->trackingTarget();
}

int TStarWin::startPeriod() const
{
    return runner_->startPeriod();
}

void TStarWin::runMacro(const QString &path)
{
    macro_->run(path);
}

bool TStarWin::macroRunning() const
{
    return macro_->running();
}

bool TStarWin::macroPaused() const
{
    return macro_->paused();
}

// ---- Composition and paint ----------------------------------------------------

void TStarWin::compose()
{
    composeFrame();
    update();
}

void TStarWin::composeFrame()
{
    // At the screen's device pixels: on a screen scaled 2x the same view with
    // twice the pixels each way. The model's projection stays at the logical
    // size, so that the mouse, picking, dragging and the sky editor work on
    // the view as before.
    const SkyInstant instant = model_->advance();
    composedRatio_ = devicePixelRatioF();
    status_ = DrawFrame(*model_, instant, frame_, composedRatio_);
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
    // A window moved to a screen of another pixel ratio (or the ratio
    // changed) gets a picture at its new device pixels.
    if (loaded_ && !frame_.image().isNull() && composedRatio_ != devicePixelRatioF())
        composeFrame();
    QPainter painter(this);
    const QImage &image = frame_.image();
    if (image.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The picture carries its pixel ratio: drawn at the logical origin, one
    // picture pixel to one device pixel.
    painter.drawImage(0, 0, image);
    if (!marker_)
        return;
    // The marker is XORed onto a copy of the pixels under it, so the picture
    // itself never holds it. The copy has the picture's device pixels and
    // ratio, so the marker is drawn in logical units like everything else.
    const QRect box = markerBox(*marker_).adjusted(0, 0, 1, 1);
    const qreal ratio = image.devicePixelRatio();
    QImage patch = image.copy(QRect(qFloor(box.x() * ratio), qFloor(box.y() * ratio), qCeil(box.width() * ratio),
                                    qCeil(box.height() * ratio)));
    patch.setDevicePixelRatio(ratio);
    {
        QPainter marker(&patch);
        marker.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        marker.setPen(QColor::fromRgb(model_->palette.color(slot::Marker)));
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
            if (message->wParam() == kSkyUpdateNewView)
                frame_.discardTrails();
            redraw();
            emit commandStatesChanged();
            return true;
        case UM_EDITSELECT:  // the sky editor's selection is drawn marked
            redraw();
            return true;
        case UM_AUTORUN:
            if (message->wParam() == 1 || message->wParam() == 2) {
                runner_->start(static_cast<int>(message->wParam()), runner_->startPeriod());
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
    if (event->type() == QEvent::ShortcutOverride && macro_->paused()) {
        // While a macro waits every key is its "continue", shortcut or not:
        // taken here, the key comes to keyPressEvent instead of an action.
        event->accept();
        return true;
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        redraw();
    return handled;
}

void TStarWin::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    // Any key ends a macro's Pause; a modifier alone is only the start of
    // a key combination.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return;
    default: macro_->keyPressed();
    }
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
    press_.start.viewAzimuth = viewAzimuthOf(model_->settings.display);
    press_.start.viewAltitude = viewAltitudeOf(model_->settings.display);
    horizontalAt(pos, press_.start.pressedAzimuth, press_.start.pressedAltitude);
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
                                         azimuthDifference(pointAzimuth - press_.start.pressedAzimuth),
                                         pointAltitude - press_.start.pressedAltitude));
    const HorizontalView view = dragView(model_->projection, press_.start, pos.x(), pos.y());

    // The picture shows the provisional view, the stored view stays until
    // the release.
    DisplaySettings &display = model_->settings.display;
    const DisplaySettings stored = display;
    storeAngle(display.azimuthDegrees, display.azimuthMinutes, view.azimuth, MinuteRounding::TowardZero);
    storeAngle(display.altitudeDegrees, display.altitudeMinutes, view.altitude, MinuteRounding::TowardZero);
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
    if (runner_->state() != 0)
        return;
    trackPointer(pos);
}

void TStarWin::mouseReleaseEvent(QMouseEvent *event)
{
    if (!loaded_ || (mouseTool_ && mouseTool_->mouseRelease(*event)) || event->button() != Qt::LeftButton)
        return;
    const bool moved = press_.captured && press_.moved;
    if (moved) {
        unsetCursor();
        const QPoint pos = event->position().toPoint();
        const HorizontalView view = dragView(model_->projection, press_.start, pos.x(), pos.y());
        DisplaySettings &display = model_->settings.display;
        storeAngle(display.azimuthDegrees, display.azimuthMinutes, view.azimuth, MinuteRounding::TowardZero);
        storeAngle(display.altitudeDegrees, display.altitudeMinutes, view.altitude, MinuteRounding::TowardZero);
    }
    press_ = {};
    if (!moved) {
        redraw();
        return;
    }
    viewChange();
    // The drag's text gives way to what the line says at rest.
    if (macro_->paused())
        emit statusMessage(macroPauseText());
    else if (runner_->state() != 0)
        emit statusMessage(AutoRunner::runningText());
    else
        trackPointer(event->position().toPoint());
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
    if (!macro_->paused())  // the line keeps saying that a key continues the macro
        emit statusMessage(pointerStatusText(azimuth, altitude, pointed));

    TInfoDlg *info = toolWindows_->info();
    if (!info || !info->isVisible())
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
    info->setLines(first, second);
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
