#include "tools/DisplayDialogs.h"

#include "common/DecimalText.h"
#include "main/TStarWin.h"
#include "tools/TColEdit.h"
#include "tools/TDisplayDlg.h"
#include "tools/TSettingDlg.h"

namespace nocturva {

void writeLevelToScale(SkyModel &model)
{
    model.settings.display.scale = intText(model.projection.fieldOfViewLevel);
}

void applyDisplayChange(TStarWin &sky)
{
    SkyModel &model = sky.model();
    sky.discardTrails();
    model.projection.setFieldOfViewLevel(model.settings.display.fieldOfViewLevel());
    sky.redraw();
}

void openSettingDialog(TStarWin &sky, Profile &profile)
{
    TSettingDlg dialog(profile, sky.model(), &sky, &sky);
    QObject::connect(&dialog, &ApplyDialog::helpRequested, &sky, &TStarWin::helpRequested);
    if (dialog.exec() == QDialog::Accepted)
        applyDisplayChange(sky);
}

void openDisplayDialog(TStarWin &sky, Profile &profile)
{
    writeLevelToScale(sky.model());
    TDisplayDlg dialog(profile, sky.model().settings.display, &sky, &sky);
    QObject::connect(&dialog, &ApplyDialog::helpRequested, &sky, &TStarWin::helpRequested);
    if (dialog.exec() == QDialog::Accepted)
        applyDisplayChange(sky);
}

void openColorDialog(TStarWin &sky, Profile &profile)
{
    SkyModel &model = sky.model();
    TColEdit dialog(profile, model.palette, model.settings.color, &sky, &sky);
    QObject::connect(&dialog, &ApplyDialog::helpRequested, &sky, &TStarWin::helpRequested);
    dialog.exec();
    sky.redraw();
}

}  // namespace nocturva
