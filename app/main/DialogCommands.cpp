/*
 * Gathers the dialog and tool window commands into one CommandSet by calling each dialog file's
 * registration function in turn.
 */
#include "main/DialogCommands.h"

#include "main/PrintCommands.h"
#include "tools/DisplayDialogs.h"
#include "tools/SiteCommands.h"
#include "tools/SkySearch.h"
#include "tools/TAboutDlg.h"
#include "tools/TCometEdit.h"
#include "tools/TDateTimeDlg.h"
#include "tools/TStarEdit.h"

namespace nocturva {

// A later registration of the same id replaces an earlier one, so this order decides which handler
// wins a clash.
void addDialogCommands(CommandSet &commands, SkyContext &sky)
{
    addDateTimeCommand(commands, sky);
    addPrintCommands(commands, sky);
    addDisplayCommands(commands, sky);
    addSiteCommands(commands, sky);
    addSearchCommands(commands, sky);
    addAboutCommands(commands, sky);
    addCometEditorCommand(commands, sky);
    addSkyEditorCommands(commands, sky);
}

}  // namespace nocturva
