#include "tools/SiteCommands.h"

#include "main/TStarWin.h"
#include "tools/TLocEdit.h"
#include "tools/TLocEdit2.h"

namespace nocturva {

void applySiteChange(TStarWin &view)
{
    emit view.siteChanged(QString::fromStdString(view.model().settings.location.name));
    view.viewChange();
}

bool runSiteDialog(TStarWin &view, Profile &profile)
{
    TLocEdit dialog(profile, view.model().settings.location, &view, &view);
    QObject::connect(&dialog, &TLocEdit::helpRequested, &view, &TStarWin::helpRequested);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    applySiteChange(view);
    return true;
}

void runSiteListEditor(TStarWin &view)
{
    TLocEdit2 editor(&view);
    QObject::connect(&editor, &TLocEdit2::helpRequested, &view, &TStarWin::helpRequested);
    editor.exec();
}

}  // namespace nocturva
