// ObservingSite: one observing site as the site dialogs show it (numbers as
// the text of their edits, hemispheres as the states of their radio
// buttons), and the site list LOCATION.CSV.
//
// LOCATION.CSV is CP932 text, one site per line, lines ended by CR LF:
//
//     name,ew,longitude°,longitude',ns,latitude°,latitude',zone
//
// with two different codings: ew is 0 for east (anything else reads as
// west) and ns is 1 for north (anything else reads as south). A record whose
// pair of flags is all 0 (a new list row) is written as west and south.
// Runs of commas count as one separator, so names cannot hold commas.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nocturva {

struct LocationSettings;

struct ObservingSite {
    std::string longitudeDegrees;  // decimal integer text, 0..180
    std::string longitudeMinutes;  // 0..59
    std::string name;              // UTF-8
    std::string latitudeDegrees;   // 0..90
    std::string latitudeMinutes;   // 0..59
    std::string timeZone;          // hours from UTC, "%+.1lf" as the file writes it
    int east = 0;                  // radio button states, 1 checked
    int west = 0;
    int north = 0;
    int south = 0;

    bool operator==(const ObservingSite &) const = default;
};

// The current site (the settings' record) as the dialogs show it, and back.
ObservingSite siteOf(const LocationSettings &location);
// A pair with neither flag set is taken as west and south, as the file does.
void storeSite(LocationSettings &location, const ObservingSite &site);

// The longest name, in CP932 bytes, a line of LOCATION.CSV may hold.
inline constexpr std::size_t kSiteNameMaxBytes = 63;
// The most rows the site picker takes.
inline constexpr std::size_t kPickerMaxRows = 200;

enum class SiteListError {
    None,
    CannotOpen,   // the file is missing or unreadable
    NameTooLong,  // a name of more than 63 bytes
    TooManyRows,  // more rows than the caller allows
};

struct SiteListRead {
    std::vector<ObservingSite> sites;  // the rows in file order; empty on error
    SiteListError error = SiteListError::None;
    int line = 0;                      // 1-based line of the error, 0 for none
};

// Reads the rows of LOCATION.CSV text. Lines with fewer than eight fields
// (empty lines among them) are skipped; extra fields are ignored. maxRows:
// the most rows accepted, none when absent. Any error refuses the whole
// list, so no partial list is ever used.
SiteListRead parseSiteList(std::string_view cp932, std::optional<std::size_t> maxRows);
SiteListRead readSiteList(const std::filesystem::path &file, std::optional<std::size_t> maxRows);

// One line of the file (without its line end), CP932.
std::string siteLine(const ObservingSite &site);
// The whole file: every row in order, each ended by CR LF.
std::string formatSiteList(const std::vector<ObservingSite> &sites);
// Replaces the file through a temporary file and a rename. False when it
// could not be written; the old file is then as it was.
bool writeSiteList(const std::filesystem::path &file, const std::vector<ObservingSite> &sites);

// Why a name could not be stored in the list so that it reads back as
// itself (UTF-8 text for the user), or nothing when it can: an empty name
// and a comma shift the fields, more than 63 bytes is refused on reading,
// characters outside CP932 would turn into '?'.
std::optional<std::string> siteNameProblem(std::string_view name);

}  // namespace nocturva
