#include "main/DialogCommands.h"

#include "tools/SiteCommands.h"
#include "tools/SkySearch.h"
#include "tools/TDateTimeDlg.h"

namespace nocturva {

void addDialogCommands(CommandSet &commands, SkyContext &sky)
{
    addDateTimeCommand(commands, sky);
    addSiteCommands(commands, sky);
    addSearchCommands(commands, sky);
}

}  // namespace nocturva
