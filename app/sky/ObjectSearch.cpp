/*
 * Builds the search dialog's lists from the catalogue tables, one category at a time, and turns a
 * selected or typed text into an entry. findEntry matches a selection against categoryEntries with
 * selectionMatches. entryDirectionOfDate gives the entry's direction, which isObservable tests
 * against the horizon and horizontalOfDate turns into azimuth and altitude. turnViewTo then
 * applies the horizonStepFor rule and stores that place as the view centre. Narrowing by typed
 * text goes through entryMatchesTyped, which also tries the extra names from searchKeywords.
 */
#include "sky/ObjectSearch.h"

#include "catalogue/Catalogue.h"
#include "common/Cp932.h"
#include "common/SearchText.h"
#include "sky/StarDesignation.h"
#include "sky/ViewDirection.h"

#include <algorithm>
#include <cstdio>

namespace nocturva {
namespace {

// Row count of a category's table; categoryEntries visits indices 0 up to this minus one. A value
// outside the enum falls through to 0, which gives an empty list.
std::size_t tableSize(const Catalogue &catalogue, SearchCategory category)
{
    switch (category) {
    case SearchCategory::Constellations: return catalogue.constellations().size();
    case SearchCategory::DeepSky: return catalogue.deepSky().size();
    case SearchCategory::SolarSystem: return catalogue.solarBodies().size();
    case SearchCategory::Comets: return catalogue.comets().size();
    case SearchCategory::Stars: return catalogue.starNames().size();
    }
    return 0;
}

// Only comets are filtered, by their visible flag; every row of the other categories is listed.
// index is not range-checked here, so the caller keeps it below tableSize.
bool isListed(const Catalogue &catalogue, SearchCategory category, std::size_t index)
{
    return category != SearchCategory::Comets || catalogue.comets()[index].record.visible == 1;
}

FixedVec asFixed(const UnitVec16 &v)
{
    return {v.x, v.y, v.z};
}

// A vector of date as a 16-bit direction; the rotations keep unit vectors
// within the 16-bit range, anything else is held to it.
UnitVec16 asUnitVec16(const FixedVec &v)
{
    // Example: a component of 40000 becomes 32767 and -40000 becomes -32767, so the narrowing cast
    // never wraps.
    const auto narrow = [](std::int32_t c) { return static_cast<std::int16_t>(std::clamp(c, -32767, 32767)); };
    return {narrow(v.x), narrow(v.y), narrow(v.z)};
}

// The readings and English names of the solar-body slots.
struct BodyNames {
    const char *reading;
    const char *english;
};
// Indexed by solar-body record: 0 Sun, 1 Moon, then the rest in record order. searchKeywords uses
// entry.index directly as the position in this table.
constexpr BodyNames kBodyNames[] = {
    {"たいよう", "Sun"},     {"つき", "Moon"},       {"すいせい", "Mercury"},     {"きんせい", "Venus"},
    {"ちきゅう", "Earth"},   {"かせい", "Mars"},     {"もくせい", "Jupiter"},     {"どせい", "Saturn"},
    {"てんのうせい", "Uranus"}, {"かいおうせい", "Neptune"}, {"めいおうせい", "Pluto"},
};

// Changes only a to z; every other byte, including the bytes of double-byte characters, comes back
// as it is.
char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string searchListText(const Catalogue &catalogue, SearchCategory category, std::size_t index)
{
    switch (category) {
    case SearchCategory::Constellations:
        return std::string(fieldText(catalogue.constellations()[index].japaneseName));
    case SearchCategory::DeepSky: {
        const DeepSkyRecord &d = catalogue.deepSky()[index];
        const std::string ngc(fieldText(d.ngcName));
        const std::string name(fieldText(d.commonName));
        // The designation is right-aligned in eight columns, so a five-byte designation gets three
        // leading spaces. The buffer caps the whole text at 63 bytes.
        char text[64];
        std::snprintf(text, sizeof text, "%8s: %s", ngc.c_str(), name.c_str());
        return text;
    }
    case SearchCategory::SolarSystem:
        return std::string(fieldText(catalogue.solarBodies()[index].name));
    case SearchCategory::Comets:
        return std::string(fieldText(catalogue.comets()[index].record.name1));
    case SearchCategory::Stars:
        return std::string(fieldText(catalogue.starNames()[index].name));
    }
    return {};
}

// Each entry keeps its table index and starIndex -1, so a named star is resolved through its
// STARNAME.DAT row later, by entryStarIndex.
std::vector<SearchEntry> categoryEntries(const Catalogue &catalogue, SearchCategory category)
{
    std::vector<SearchEntry> entries;
    const std::size_t count = tableSize(catalogue, category);
    for (std::size_t i = 0; i < count; ++i)
        if (isListed(catalogue, category, i))
            entries.push_back({category, static_cast<int>(i), -1, searchListText(catalogue, category, i)});
    return entries;
}

FixedVec entryDirectionOfDate(const Catalogue &catalogue, const Projection &projection, const SearchEntry &entry)
{
    const auto catalogueDirection = [&projection](const UnitVec16 &j2000) {
        return projection.PrecessToDate(j2000.x, j2000.y, j2000.z);
    };
    const auto i = static_cast<std::size_t>(entry.index);
    // Rejects a negative index before the unsigned copy is used. An entry that fails this check,
    // or an unknown category, gives the zero vector.
    const auto within = [&](std::size_t size) { return entry.index >= 0 && i < size; };
    switch (entry.category) {
    case SearchCategory::Constellations:
        if (within(catalogue.constellations().size()))
            return catalogueDirection(catalogue.constellations()[i].labelDir);
        break;
    case SearchCategory::DeepSky:
        if (within(catalogue.deepSky().size()))
            return catalogueDirection(catalogue.deepSky()[i].dir);
        break;
    case SearchCategory::SolarSystem:
        if (within(catalogue.solarBodies().size()))
            return asFixed(catalogue.solarBodies()[i].dir);
        break;
    case SearchCategory::Comets:
        if (within(catalogue.comets().size()))
            return asFixed(catalogue.comets()[i].record.dir);
        break;
    case SearchCategory::Stars:
        // Stars go through entryStarIndex, so an entry made from a designation (index -1) still
        // finds its star.
        if (const int star = entryStarIndex(catalogue, entry); star >= 0)
            return catalogueDirection(catalogue.stars()[static_cast<std::size_t>(star)].dir);
        break;
    }
    return {};
}

bool isObservable(const Catalogue &catalogue, const Projection &projection, const SearchEntry &entry)
{
    // Catalogue directions are precessed here as for the search itself, so
    // that an object the list calls observable is never found below the
    // horizon.
    const FixedVec dir = entryDirectionOfDate(catalogue, projection, entry);
    // z is the altitude component, so a direction exactly on the horizon (z equal to 0) counts as
    // observable.
    return projection.EquatorialToHorizontal(dir.x, dir.y, dir.z).z >= 0;
}

std::vector<SearchEntry> searchList(const Catalogue &catalogue, const Projection &projection,
                                    SearchCategory category, bool observableOnly)
{
    std::vector<SearchEntry> entries = categoryEntries(catalogue, category);
    if (observableOnly)
        std::erase_if(entries, [&](const SearchEntry &e) { return !isObservable(catalogue, projection, e); });
    return entries;
}

bool selectionMatches(std::string_view entryText, std::string_view selection)
{
    // i walks both texts together, so each character of the selection is compared with the
    // character at the same byte offset of the entry.
    std::size_t i = 0;
    while (i < selection.size()) {
        if (i >= entryText.size())
            return false;
        const bool wide = isCp932LeadByte(static_cast<unsigned char>(selection[i]));
        const bool entryWide = isCp932LeadByte(static_cast<unsigned char>(entryText[i]));
        // A single-byte character never matches a double-byte one. This also keeps both texts on
        // character boundaries as i advances.
        if (wide != entryWide)
            return false;
        // Double-byte characters must be equal in both bytes; case folding applies only in the
        // single-byte branch.
        if (wide) {
            // A lead byte cut off at the end of the selection matches nothing.
            if (i + 1 >= selection.size() || i + 1 >= entryText.size() || selection[i] != entryText[i] ||
                selection[i + 1] != entryText[i + 1])
                return false;
            i += 2;
        } else {
            if (upperAscii(selection[i]) != upperAscii(entryText[i]))
                return false;
            ++i;
        }
    }
    // Reached only when the whole selection has been consumed, so the entry begins with it. An
    // empty selection skips the loop and matches.
    return true;
}

std::optional<SearchEntry> findEntry(const Catalogue &catalogue, SearchCategory category, std::string_view selection)
{
    // Cutting first means a long selection is compared only by its first kSearchTextLimit bytes,
    // and never by half a character.
    selection = selection.substr(0, cp932PrefixLength(selection, kSearchTextLimit));
    const std::vector<SearchEntry> entries = categoryEntries(catalogue, category);
    // A whole name first: "へび" is a name of its own and must not find
    // "へびつかい", which comes before it.
    for (const SearchEntry &e : entries)
        if (e.text.size() == selection.size() && selectionMatches(e.text, selection))
            return e;
    // With no whole-name match, the first entry in table order that begins with the selection
    // wins. Lengths are compared in bytes, and the exact pass still ignores Latin case.
    for (const SearchEntry &e : entries)
        if (selectionMatches(e.text, selection))
            return e;
    return std::nullopt;
}

int entryStarIndex(const Catalogue &catalogue, const SearchEntry &entry)
{
    if (entry.category != SearchCategory::Stars)
        return -1;
    // A starIndex set on the entry takes precedence; otherwise the named star's row gives the
    // index.
    int star = entry.starIndex;
    if (star < 0 && entry.index >= 0 && static_cast<std::size_t>(entry.index) < catalogue.starNames().size())
        star = catalogue.starNames()[static_cast<std::size_t>(entry.index)].starIndex;
    // Whatever the source, the result is checked against the star table, so any value other than
    // -1 can index stars().
    return star >= 0 && static_cast<std::size_t>(star) < catalogue.stars().size() ? star : -1;
}

std::vector<std::string> searchKeywords(const Catalogue &catalogue, const SearchEntry &entry)
{
    std::vector<std::string> keywords;
    const auto i = static_cast<std::size_t>(entry.index);
    switch (entry.category) {
    case SearchCategory::SolarSystem:
        // An index outside the eleven body names gives no keywords.
        if (entry.index >= 0 && i < std::size(kBodyNames)) {
            keywords.emplace_back(kBodyNames[i].reading);
            keywords.emplace_back(kBodyNames[i].english);
        }
        break;
    case SearchCategory::Constellations:
        if (entry.index >= 0 && i < catalogue.constellations().size()) {
            const ConstellationRecord &c = catalogue.constellations()[i];
            keywords.emplace_back(fieldText(c.latinName));
            keywords.emplace_back(fieldText(c.abbreviation));
        }
        break;
    case SearchCategory::Stars:
        if (const int star = entryStarIndex(catalogue, entry); star >= 0)
            keywords.push_back(starDesignationText(catalogue, star));
        break;
    case SearchCategory::Comets:
        // A comet's second name is held as CP932 and is converted here, so this keyword is UTF-8
        // like the rest.
        if (entry.index >= 0 && i < catalogue.comets().size())
            keywords.push_back(cp932ToUtf8(fieldText(catalogue.comets()[i].record.name2)));
        break;
    // Deep-sky objects have no other names, so only their list text can match.
    case SearchCategory::DeepSky:
        break;
    }
    return keywords;
}

bool entryMatchesTyped(const Catalogue &catalogue, const SearchEntry &entry, std::string_view typedUtf8)
{
    // The CP932 list text is converted before matching; the keywords are tried only when it fails.
    if (narrowingMatches(cp932ToUtf8(entry.text), typedUtf8))
        return true;
    for (const std::string &keyword : searchKeywords(catalogue, entry))
        if (narrowingMatches(keyword, typedUtf8, true))
            return true;
    return false;
}

HorizontalDegrees horizontalOfDate(const Projection &projection, const FixedVec &equatorialOfDate)
{
    // Goes through asUnitVec16, so components out of range are held to ±32767 before the
    // conversion.
    return horizontalOf(projection, asUnitVec16(equatorialOfDate));
}

HorizonStep horizonStepFor(const ViewSettings &view, double altitudeDegrees)
{
    // Example: altitude -10, with the horizon shown and painted, gives Line when automatic
    // switching is on and AskForLine when it is off.
    if (altitudeDegrees < 0 && view.horizon == 1 && view.horizonPaint == 1)
        return view.horizonAuto == 1 ? HorizonStep::Line : HorizonStep::AskForLine;
    // Altitude exactly 0 counts as above the horizon, as it does in isObservable.
    if (altitudeDegrees >= 0 && view.horizonPaint == 0 && view.horizonAuto == 1)
        return HorizonStep::Fill;
    return HorizonStep::Keep;
}

bool turnViewTo(Settings &settings, const HorizontalDegrees &target, const std::function<bool()> &confirmLine)
{
    switch (horizonStepFor(settings.view, target.altitude)) {
    case HorizonStep::AskForLine:
        // An empty confirmLine counts as a no. Settings are then left untouched, and the caller
        // learns this from the false.
        if (!confirmLine || !confirmLine())
            return false;
        settings.view.horizonPaint = 0;
        break;
    case HorizonStep::Line:
        settings.view.horizonPaint = 0;
        break;
    case HorizonStep::Fill:
        settings.view.horizonPaint = 1;
        break;
    case HorizonStep::Keep:
        break;
    }
    DisplaySettings &display = settings.display;
    storeAngle(display.azimuthDegrees, display.azimuthMinutes, target.azimuth, MinuteRounding::Down);
    storeAngle(display.altitudeDegrees, display.altitudeMinutes, target.altitude, MinuteRounding::Down);
    return true;
}

}  // namespace nocturva
