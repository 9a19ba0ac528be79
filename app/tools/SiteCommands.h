// The sky view's two site commands: the site dialog (104) and the site list
// editor (18), and what the sky view does once the site has changed.
#pragma once

namespace nocturva {

class CommandSet;
class SkyContext;

// After the site dialog ended with OK: the status bar's site pane shows the
// new name, the bulb-shutter trails start afresh and the sky is recomputed
// and repainted for the site. The simulated civil time stays as it is.
void applySiteChange(SkyContext &sky);

// Runs the site dialog over the sky view on its current site; on OK applies
// the change. Returns whether it ended with OK.
bool runSiteDialog(SkyContext &sky);

// Runs the site list editor; its only effect is the rewritten LOCATION.CSV.
void runSiteListEditor(SkyContext &sky);

// Registers commands 104 and 18.
void addSiteCommands(CommandSet &commands, SkyContext &sky);

}  // namespace nocturva
