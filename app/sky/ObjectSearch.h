// Finding objects: the lists of the search dialog, the rule by which a
// selected text finds its object, and how the view turns to it.
//
// List texts are CP932 bytes, as the catalogue holds its names; the dialog
// converts them for display only.
#pragma once

#include "catalogue/CatalogueRecords.h"
#include "catalogue/Settings.h"
#include "sky/AutoRun.h"
#include "sky/Projection.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nocturva {

class Catalogue;

// The categories by the ids of their radio buttons.
enum class SearchCategory {
    Constellations = 104,
    DeepSky = 105,
    SolarSystem = 106,
    Comets = 107,
    Stars = 108,
};

// Longest selected text the search takes, in bytes.
inline constexpr std::size_t kSearchTextLimit = 127;

// One line of the search list.
struct SearchEntry {
    SearchCategory category = SearchCategory::Constellations;
    // Index in the category's table: constellation, deep-sky object, solar
    // body, comet of the CometList, or named star of STARNAME.DAT; -1 for a
    // star found by its designation.
    int index = -1;
    // For a star found by its designation: its index in STARXYZ.DAT.
    int starIndex = -1;
    std::string text;  // CP932

    bool operator==(const SearchEntry &) const = default;
};

// The list text of an entry of a table: the constellation's Japanese name,
// "%8s: %s" of a deep-sky object's designation and common name, a body's
// name, a comet's name1, a named star's name.
std::string searchListText(const Catalogue &catalogue, SearchCategory category, std::size_t index);

// Every entry of a category in table order (comets: only the visible ones).
std::vector<SearchEntry> categoryEntries(const Catalogue &catalogue, SearchCategory category);

// The direction of an entry as an equatorial vector of date: catalogue
// directions (J2000) turned by the precession, bodies and comets as the sky
// update left them.
FixedVec entryDirectionOfDate(const Catalogue &catalogue, const Projection &projection, const SearchEntry &entry);

// Whether an entry stands at or above the horizon for the projection's site
// and instant.
bool isObservable(const Catalogue &catalogue, const Projection &projection, const SearchEntry &entry);

// The list of a category, in table order; with observableOnly, only the
// entries at or above the horizon.
std::vector<SearchEntry> searchList(const Catalogue &catalogue, const Projection &projection,
                                    SearchCategory category, bool observableOnly);

// The matching rule of a selected text against a list text (both CP932):
// a double-byte character counts as one character, Latin letters match in
// either case, and the entry matches when it begins with the selection, so
// an empty selection matches every entry.
bool selectionMatches(std::string_view entryText, std::string_view selection);

// The entry a selected text names in a category: the first whose text is
// the whole selection, else the first that begins with it. The selection is
// cut to kSearchTextLimit bytes (never inside a character). Nothing when no
// entry matches (the category is empty, or nothing begins with the text).
std::optional<SearchEntry> findEntry(const Catalogue &catalogue, SearchCategory category,
                                     std::string_view selection);

// The star of an entry of the star category (STARXYZ.DAT index), -1 for
// other entries.
int entryStarIndex(const Catalogue &catalogue, const SearchEntry &entry);

// Other names a person may type for an entry, UTF-8: a body's reading in
// kana and its English name ("どせい", "Saturn"), a constellation's Latin
// name and abbreviation, a named star's designations.
std::vector<std::string> searchKeywords(const Catalogue &catalogue, const SearchEntry &entry);

// Whether an entry stays in the list while `typedUtf8` is in the text field:
// its list text or one of its other names contains the typed text, whatever
// the kana, width or case (see narrowingMatches).
bool entryMatchesTyped(const Catalogue &catalogue, const SearchEntry &entry, std::string_view typedUtf8);

// Azimuth and altitude (degrees) of an equatorial vector of date.
HorizontalDegrees horizontalOfDate(const Projection &projection, const FixedVec &equatorialOfDate);

// What the horizon fill does when the view centre moves to an altitude.
enum class HorizonStep {
    Keep,        // nothing changes
    AskForLine,  // below a filled ground: ask before drawing it as a line
    Line,        // below a filled ground with automatic switching: a line
    Fill,        // above again with automatic switching: fill once more
};
HorizonStep horizonStepFor(const ViewSettings &view, double altitudeDegrees);

// Moves the view centre to a horizontal direction after the horizon rule:
// asks `confirmLine` when the rule wants a question, and on a "no" changes
// nothing and returns false. The centre is stored as whole degrees and
// minutes rounded down, so -0.5 degrees is -1 degrees and 30 minutes.
bool turnViewTo(Settings &settings, const HorizontalDegrees &target, const std::function<bool()> &confirmLine);

}  // namespace nocturva
