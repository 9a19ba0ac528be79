#include "tools/SiteCommands.h"

#include "common/Commands.h"
#include "main/CommandSet.h"
#include "main/SkyContext.h"
#include "render/ComposeFrame.h"
#include "tools/TLocEdit.h"
#include "tools/TLocEdit2.h"

namespace nocturva {

void applySiteChange(SkyContext &sky)
{
    sky.showSiteName();
    sky.viewChange();
}

bool runSiteDialog(SkyContext &sky)
{
    TLocEdit dialog(sky.profile(), sky.model().settings.location, sky.skyView(), sky.skyView());
    QObject::connect(&dialog, &TLocEdit::helpRequested,
                     [&sky](const QString &file, int context) { sky.requestHelp(file, context); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    applySiteChange(sky);
    return true;
}

void runSiteListEditor(SkyContext &sky)
{
    TLocEdit2 editor(sky.skyView());
    QObject::connect(&editor, &TLocEdit2::helpRequested,
                     [&sky](const QString &file, int context) { sky.requestHelp(file, context); });
    editor.exec();
}

void addSiteCommands(CommandSet &commands, SkyContext &sky)
{
    commands.add(cmd::SiteDialog, [&sky] { runSiteDialog(sky); });
    commands.add(cmd::SiteEditor, [&sky] { runSiteListEditor(sky); });
}

}  // namespace nocturva
