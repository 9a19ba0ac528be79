#include "tools/SkySearch.h"

#include "catalogue/Catalogue.h"
#include "main/MessageBoxes.h"
#include "main/TStarWin.h"
#include "sky/SkyState.h"
#include "sky/ViewSetup.h"
#include "tools/TMoveDlg.h"
#include "tools/TWakuseiLocView.h"

#include <QApplication>

namespace nocturva {
namespace {

// Brings the projection and the moving bodies to the settings as they are
// now, as the next composition would.
void bringSkyUpToDate(SkyModel &model)
{
    applySettings(model.projection, model.settings);
    model.projection.BuildProjection();
    UpdateSkyState(model.projection, model.settings.time, model.catalogue, model.state);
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

bool turnToSearchResult(TStarWin &view, const SearchEntry &chosen)
{
    SkyModel &model = view.model();
    bringSkyUpToDate(model);
    const std::optional<SearchEntry> entry = resolveSearchEntry(model.catalogue, chosen);
    if (!entry) {
        // Nothing to turn to: the view stays where it is rather than
        // turning to an empty direction.
        MessageBoxes::show(&view, QStringLiteral("検索した天体が見つかりません"), QApplication::applicationName(),
                           MessageIcon::Information);
        return false;
    }
    const FixedVec dir = entryDirectionOfDate(model.catalogue, model.projection, *entry);
    const HorizontalDegrees target = horizontalOfDate(model.projection, dir);
    const bool turned = turnViewTo(model.settings, target, [&view] {
        return MessageBoxes::show(&view,
                                  QStringLiteral("検索した天体は地平線以下にあります．\n"
                                                 "地平線をラインモードに切り替えますか ？"),
                                  QStringLiteral("確認"), MessageIcon::Question,
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    });
    if (!turned) {
        MessageBoxes::show(&view, QStringLiteral("検索を中止しました"), QApplication::applicationName(),
                           MessageIcon::Information);
        return false;
    }
    view.viewChange();
    return true;
}

void searchObject(TStarWin &view, Profile &profile)
{
    SkyModel &model = view.model();
    bringSkyUpToDate(model);
    TMoveDlg dialog(profile, model.catalogue, model.projection, &view);
    QObject::connect(&dialog, &TMoveDlg::helpRequested, &view, &TStarWin::helpRequested);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return;
    turnToSearchResult(view, *dialog.chosen());
}

void showPlanetPositions(TStarWin &view)
{
    bringSkyUpToDate(view.model());
    TWakuseiLocView dialog(view.model().catalogue, &view);
    QObject::connect(&dialog, &TWakuseiLocView::helpRequested, &view, &TStarWin::helpRequested);
    dialog.exec();
}

}  // namespace nocturva
