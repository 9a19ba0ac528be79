#include "main/DialogCommands.h"

#include "tools/SiteCommands.h"
#include "tools/SkySearch.h"
#include "tools/TCometEdit.h"
#include "tools/TDateTimeDlg.h"
#include "tools/TStarEdit.h"

namespace nocturva {

void addDialogCommands(CommandSet &commands, SkyContext &sky)
{
    addDateTimeCommand(commands, sky);
    addSiteCommands(commands, sky);
    addSearchCommands(commands, sky);
    addCometEditorCommand(commands, sky);
    addSkyEditorCommands(commands, sky);
}

}  // namespace nocturva
