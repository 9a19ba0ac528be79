// The sky view's two site commands, each a call from its handler: the site
// dialog (104) and the site list editor (18), and what the sky view does
// once the site has changed.
#pragma once

namespace nocturva {

class Profile;
class TStarWin;

// After the site dialog ended with OK: the status bar's site pane shows the
// new name, the bulb-shutter trails start afresh and the sky is recomputed
// and repainted for the site. The simulated civil time stays as it is.
void applySiteChange(TStarWin &view);

// Runs the site dialog over the view on its current site; on OK applies the
// change. Returns whether it ended with OK.
bool runSiteDialog(TStarWin &view, Profile &profile);

// Runs the site list editor; its only effect is the rewritten LOCATION.CSV.
void runSiteListEditor(TStarWin &view);

}  // namespace nocturva
