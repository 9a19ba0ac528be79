/*
 * Registers the sky view's commands with a CommandSet as lambdas that hold references into the
 * SkyContext's settings and state, so the context must outlive the commands. The display switches
 * and print preview flip an int flag and redraw. The direction and zoom commands rewrite the
 * view's angle or scale text and call viewChange, and the time steps move the settings' time and
 * redraw. Saving the picture runs a save dialog, refuses a path that is not a regular file, and
 * writes through saveBitmapFile, which replaces the target only after a complete write.
 */
#include "main/ViewCommands.h"

#include "common/Commands.h"
#include "common/DecimalText.h"
#include "common/RegularFile.h"
#include "main/CommandSet.h"
#include "main/FileDialogs.h"
#include "main/MessageBoxes.h"
#include "main/SkyContext.h"
#include "render/ComposeFrame.h"
#include "sky/TimeArguments.h"
#include "sky/TimeSteps.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <array>

namespace nocturva {
namespace {

// The display switches: toggled between 1 and anything else, then a redraw.
struct Toggle {
    int id;
    // Pointer to the int member of ViewSettings that this command flips and reports as checked.
    int ViewSettings::*flag;
};
constexpr std::array kViewToggles{
    Toggle{cmd::BayerNames, &ViewSettings::starName1},
    Toggle{cmd::ProperNames, &ViewSettings::starName4},
    Toggle{cmd::RealView, &ViewSettings::realView},
    Toggle{cmd::ConstellationNames, &ViewSettings::seizaName1},
    Toggle{cmd::ConstellationLines, &ViewSettings::seizaLine1},
    Toggle{cmd::SolarSystem, &ViewSettings::wakusei},
    Toggle{cmd::DeepSky, &ViewSettings::seiun},
    Toggle{cmd::Horizon, &ViewSettings::horizon},
    Toggle{cmd::DirectionMarks, &ViewSettings::direction},
    Toggle{cmd::EarthLight, &ViewSettings::earthLight},
    Toggle{cmd::HorizontalGrid, &ViewSettings::line3},
    Toggle{cmd::CenterMark, &ViewSettings::centerMark},
};

// The direction commands: each sets one of the two view angles.
struct Direction {
    int id;
    bool azimuth;  // else altitude
    // Text written as is into the degrees field; the matching minutes field is set to "0" with it.
    const char *degrees;
};
// In this table azimuth 0 is south, 90 east, 180 north and 270 west; altitude 90 is the zenith and
// 0 the horizon.
constexpr std::array kDirections{
    Direction{cmd::LookEast, true, "90"},        Direction{cmd::LookWest, true, "270"},
    Direction{cmd::LookSouth, true, "0"},        Direction{cmd::LookNorth, true, "180"},
    Direction{cmd::LookZenith, false, "90"},     Direction{cmd::LookAltitude45, false, "45"},
    Direction{cmd::LookHorizon, false, "0"},
};

constexpr const char *kHelpFile = "VORU.HLP";

void flip(int &flag)
{
    // Any value other than 1, such as 2 or -1, becomes 1, so a flag holding an odd value is
    // switched on by the first flip.
    flag = flag == 1 ? 0 : 1;
}

void zoomTo(SkyContext &sky, int level)
{
    SkyModel &model = sky.model();
    DisplaySettings &display = model.settings.display;
    // Asking for the current level returns before anything is written, so no viewChange runs.
    if (level == display.fieldOfViewLevel())
        return;
    // The level is kept twice, as text in the display settings and in the projection; both are set
    // before viewChange recomputes the view.
    display.scale = intText(level);
    model.projection.setFieldOfViewLevel(level);
    sky.viewChange();
}

void showSiderealBox(SkyContext &sky)
{
    const TimeArguments args = timeArgumentsOf(sky.model().settings);
    const QString text = QString::asprintf(
        "θ: %15.7lf (地方恒星時)\nTu: %15.7lf (2000/1/1を基準に36525で割った数値)\nTj: %15.7lf\n\n",
        args.localSiderealDegrees, args.t, args.julianDay0);
    MessageBoxes::show(sky.skyView(), text, QStringLiteral("θ,Tu,Tjの表示"), MessageIcon::Information);
}

void saveBitmapAs(SkyContext &sky)
{
    QFileDialog dialog(sky.skyView());
    makeBrowsingSafe(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)"));
    dialog.setDefaultSuffix(QStringLiteral("BMP"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // Only a regular file is written over; a device or a pipe is refused.
    const std::string problem = regularFileProblem(QFile::encodeName(path).toStdString(), FileUse::Save);
    if (!problem.empty()) {
        MessageBoxes::show(sky.skyView(), QString::fromStdString(problem), QStringLiteral("ファイルエラー"),
                           MessageIcon::Exclamation);
        return;
    }
    // saveBitmapFile runs the regular-file check again, so a failure here is either that check or
    // the write itself.
    if (!saveBitmapFile(sky.picture(), path))
        MessageBoxes::show(sky.skyView(), QStringLiteral("%1 に書き込めません").arg(QFileInfo(path).fileName()),
                           QStringLiteral("ファイルエラー"), MessageIcon::Exclamation);
}

}  // namespace

bool saveBitmapFile(const QImage &picture, const QString &path)
{
    // A null picture, an empty path or a path that is not a regular file fails before anything is
    // opened.
    if (picture.isNull() || path.isEmpty()
        || !regularFileProblem(QFile::encodeName(path).toStdString(), FileUse::Save).empty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // save leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!picture.save(&file, "BMP")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void addViewCommands(CommandSet &commands, SkyContext &sky)
{
    Settings &settings = sky.model().settings;
    for (const Toggle &toggle : kViewToggles) {
        // Each lambda captures this reference into sky's settings, so those settings must outlive
        // the command set.
        int &flag = settings.view.*toggle.flag;
        // Checked means exactly 1, matching flip(), which turns every other value into 1.
        commands.add(toggle.id, [&sky, &flag] { flip(flag); sky.redraw(); }, {}, [&flag] { return flag == 1; });
    }
    // Print preview behaves like a display switch but its flag lives in the print settings.
    int &printPreview = settings.print.prMode;
    commands.add(cmd::PrintPreview, [&sky, &printPreview] { flip(printPreview); sky.redraw(); }, {},
                 [&printPreview] { return printPreview == 1; });

    for (const Direction &direction : kDirections) {
        // direction is captured by value because the loop variable ends with the loop; sky and
        // settings are captured by reference.
        commands.add(direction.id, [&sky, &settings, direction] {
            DisplaySettings &display = settings.display;
            (direction.azimuth ? display.azimuthDegrees : display.altitudeDegrees) = direction.degrees;
            (direction.azimuth ? display.azimuthMinutes : display.altitudeMinutes) = "0";
            sky.viewChange();
        });
    }
    commands.add(
        cmd::ZoomIn, [&sky, &settings] { zoomTo(sky, zoomInLevel(settings.display.fieldOfViewLevel())); },
        [&settings] { return settings.display.fieldOfViewLevel() > kMinFieldOfViewLevel; });
    commands.add(
        cmd::ZoomOut, [&sky, &settings] { zoomTo(sky, zoomOutLevel(settings.display.fieldOfViewLevel())); },
        [&settings] { return settings.display.fieldOfViewLevel() != kMaxFieldOfViewLevel; });

    for (int id : timeStepCommands())
        commands.add(id, [&sky, &settings, id] {
            // Steps the time once for the kind that id names, then redraws; unlike the direction
            // commands, no viewChange is called.
            stepTime(settings, id, 1);
            sky.redraw();
        });

    SkyState &state = sky.model().state;
    // Flips a bool in the state; no redraw follows.
    commands.add(cmd::OrbitalElements, [&state] { state.orbitalElementsMode = !state.orbitalElementsMode; }, {},
                 [&state] { return state.orbitalElementsMode; });
    commands.add(cmd::SiderealBox, [&sky] { showSiderealBox(sky); });
    commands.add(cmd::SaveBitmap, [&sky] { saveBitmapAs(sky); });
    commands.add(cmd::HelpContents, [&sky] { sky.requestHelp(QString::fromLatin1(kHelpFile), 0); });
}

}  // namespace nocturva
