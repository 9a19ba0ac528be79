#include "tools/DisplayDialogs.h"

#include "common/Commands.h"
#include "common/DecimalText.h"
#include "main/CommandSet.h"
#include "main/SkyContext.h"
#include "render/ComposeFrame.h"
#include "tools/TColEdit.h"
#include "tools/TDisplayDlg.h"
#include "tools/TSettingDlg.h"

namespace nocturva {
namespace {

void forwardHelp(ApplyDialog &dialog, SkyContext &sky)
{
    QObject::connect(&dialog, &ApplyDialog::helpRequested,
                     [&sky](const QString &file, int context) { sky.requestHelp(file, context); });
}

}  // namespace

void writeLevelToScale(SkyModel &model)
{
    model.settings.display.scale = intText(model.projection.fieldOfViewLevel);
}

void applyDisplayChange(SkyContext &sky)
{
    SkyModel &model = sky.model();
    model.projection.setFieldOfViewLevel(model.settings.display.fieldOfViewLevel());
    sky.viewChange();
}

void openSettingDialog(SkyContext &sky)
{
    TSettingDlg dialog(sky.profile(), sky.model(), sky.skyView(), sky.skyView());
    forwardHelp(dialog, sky);
    if (dialog.exec() == QDialog::Accepted)
        applyDisplayChange(sky);
}

void openDisplayDialog(SkyContext &sky)
{
    writeLevelToScale(sky.model());
    TDisplayDlg dialog(sky.profile(), sky.model().settings.display, sky.skyView(), sky.skyView());
    forwardHelp(dialog, sky);
    if (dialog.exec() == QDialog::Accepted)
        applyDisplayChange(sky);
}

void openColorDialog(SkyContext &sky)
{
    SkyModel &model = sky.model();
    TColEdit dialog(sky.profile(), model.palette, model.settings.color, sky.skyView(), sky.skyView());
    forwardHelp(dialog, sky);
    dialog.exec();
    sky.redraw();
}

void addDisplayCommands(CommandSet &commands, SkyContext &sky)
{
    commands.add(cmd::DisplayDialog, [&sky] { openSettingDialog(sky); });
    commands.add(cmd::ViewDialog, [&sky] { openDisplayDialog(sky); });
    commands.add(cmd::ColorSettings, [&sky] { openColorDialog(sky); });
}

}  // namespace nocturva
