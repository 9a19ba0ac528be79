// The search and the position list as the sky view runs them: commands 103
// and 125 with their dialogs, and what the view does with the object found.
#pragma once

#include "sky/ObjectSearch.h"

#include <optional>

namespace nocturva {

class CommandSet;
class SkyContext;

// The object a chosen line of the search list names: the line's own entry
// while it still names that table row, else the first entry of its category
// that the text matches. Nothing when no entry matches.
std::optional<SearchEntry> resolveSearchEntry(const Catalogue &catalogue, const SearchEntry &chosen);

// What the sky view does after a search: finds the object, turns its
// direction of date to azimuth and altitude, applies the horizon rule
// (asking "検索した天体は地平線以下にあります．..." when the object is below a
// filled ground and the switching is not automatic; a "no" is answered with
// "検索を中止しました" and leaves the view as it was), sets the view centre,
// starts the trails afresh and redraws. Returns whether the view turned.
bool turnToSearchResult(SkyContext &sky, const SearchEntry &chosen);

// Command 103: TMoveDlg over the sky view, then the turn on OK.
void searchObject(SkyContext &sky);

// Command 125: TWakuseiLocView for the sky as it is now.
void showPlanetPositions(SkyContext &sky);

// Registers commands 103 and 125.
void addSearchCommands(CommandSet &commands, SkyContext &sky);

}  // namespace nocturva
