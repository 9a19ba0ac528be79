#include "tools/SkySearch.h"

#include "catalogue/Catalogue.h"
#include "common/Commands.h"
#include "main/CommandSet.h"
#include "main/MessageBoxes.h"
#include "main/SkyContext.h"
#include "render/ComposeFrame.h"
#include "sky/SkyAdvance.h"
#include "tools/TMoveDlg.h"
#include "tools/TWakuseiLocView.h"

#include <QApplication>

namespace nocturva {
namespace {

// Brings the projection and the moving bodies to the settings as they are
// now, as the next composition would.
void bringSkyUpToDate(SkyModel &model)
{
    AdvanceSky(model.settings, model.projection, model.catalogue, model.state);
}

}  // namespace

std::optional<SearchEntry> resolveSearchEntry(const Catalogue &catalogue, const SearchEntry &chosen)
{
    if (chosen.category == SearchCategory::Stars && chosen.starIndex >= 0)
        return static_cast<std::size_t>(chosen.starIndex) < catalogue.stars().size() ? std::optional(chosen)
                                                                                     : std::nullopt;
    // Two lines of the same text (two comets of one name) each find their own.
    if (chosen.index >= 0) {
        for (const SearchEntry &e : categoryEntries(catalogue, chosen.category))
            if (e.index == chosen.index && e.text == chosen.text)
                return e;
    }
    return findEntry(catalogue, chosen.category, chosen.text);
}

bool turnToSearchResult(SkyContext &sky, const SearchEntry &chosen)
{
    QWidget *view = sky.skyView();
    SkyModel &model = sky.model();
    bringSkyUpToDate(model);
    const std::optional<SearchEntry> entry = resolveSearchEntry(model.catalogue, chosen);
    if (!entry) {
        // Nothing to turn to: the view stays where it is rather than
        // turning to an empty direction.
        MessageBoxes::show(view, QStringLiteral("検索した天体が見つかりません"), QApplication::applicationName(),
                           MessageIcon::Information);
        return false;
    }
    const FixedVec dir = entryDirectionOfDate(model.catalogue, model.projection, *entry);
    const HorizontalDegrees target = horizontalOfDate(model.projection, dir);
    const bool turned = turnViewTo(model.settings, target, [view] {
        return MessageBoxes::show(view,
                                  QStringLiteral("検索した天体は地平線以下にあります．\n"
                                                 "地平線をラインモードに切り替えますか ？"),
                                  QStringLiteral("確認"), MessageIcon::Question,
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    });
    if (!turned) {
        MessageBoxes::show(view, QStringLiteral("検索を中止しました"), QApplication::applicationName(),
                           MessageIcon::Information);
        return false;
    }
    sky.viewChange();
    return true;
}

void searchObject(SkyContext &sky)
{
    SkyModel &model = sky.model();
    bringSkyUpToDate(model);
    TMoveDlg dialog(sky.profile(), model.catalogue, model.projection, sky.skyView());
    QObject::connect(&dialog, &TMoveDlg::helpRequested,
                     [&sky](const QString &file, int context) { sky.requestHelp(file, context); });
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return;
    turnToSearchResult(sky, *dialog.chosen());
}

void showPlanetPositions(SkyContext &sky)
{
    bringSkyUpToDate(sky.model());
    TWakuseiLocView dialog(sky.model().catalogue, sky.skyView());
    QObject::connect(&dialog, &TWakuseiLocView::helpRequested,
                     [&sky](const QString &file, int context) { sky.requestHelp(file, context); });
    dialog.exec();
}

void addSearchCommands(CommandSet &commands, SkyContext &sky)
{
    commands.add(cmd::SearchDialog, [&sky] { searchObject(sky); });
    commands.add(cmd::PlanetList, [&sky] { showPlanetPositions(sky); });
}

}  // namespace nocturva
