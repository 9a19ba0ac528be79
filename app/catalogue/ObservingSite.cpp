/*
 * Converts between LOCATION.CSV text and ObservingSite values, and between ObservingSite and
 * LocationSettings. For reading, readSiteList gathers the file's bytes and parseSiteList cuts them
 * into lines. Each line goes through splitFields and then siteOfFields. For writing, siteLine
 * formats one row, formatSiteList joins the rows with CR LF, and writeSiteList replaces the file.
 * siteNameProblem checks a name before it is stored.
 */
#include "catalogue/ObservingSite.h"

#include "catalogue/OpenedFile.h"
#include "catalogue/Settings.h"
#include "common/Cp932.h"
#include "common/DecimalText.h"
#include "common/FileReplace.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace nocturva {
namespace {

constexpr std::size_t kFieldCount = 8;

// "%+.1lf" always writes a sign and one decimal: 9 gives "+9.0", -3.5 gives "-3.5".
std::string zoneText(double hours)
{
    char text[400];
    std::snprintf(text, sizeof text, "%+.1lf", hours);
    return text;
}

// The fields of a line, split at commas with a run of commas counted as one
// separator (and commas at either end ignored), at most `count` of them.
std::vector<std::string_view> splitFields(std::string_view line, std::size_t count)
{
    // For "a,,b,", the fields are "a" and "b"; an empty field never appears.
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (fields.size() < count) {
        while (i < line.size() && line[i] == ',')
            ++i;
        if (i >= line.size())
            break;
        const std::size_t end = line.find(',', i);
        fields.push_back(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        if (end == std::string_view::npos)
            break;
        // i is left on the comma so that the next pass skips the whole run of commas.
        i = end;
    }
    return fields;
}

ObservingSite siteOfFields(const std::vector<std::string_view> &f)
{
    ObservingSite site;
    site.name = cp932ToUtf8(f[0]);
    // Only the value 0 means east; any other ew value is taken as west.
    const bool east = decimalInt(f[1]) == 0;
    site.east = east ? 1 : 0;
    site.west = east ? 0 : 1;
    site.longitudeDegrees = intText(decimalInt(f[2]));
    site.longitudeMinutes = intText(decimalInt(f[3]));
    // Only 1 means north; any other ns value is taken as south.
    const bool north = decimalInt(f[4]) == 1;
    site.north = north ? 1 : 0;
    site.south = north ? 0 : 1;
    site.latitudeDegrees = intText(decimalInt(f[5]));
    site.latitudeMinutes = intText(decimalInt(f[6]));
    // The line end stays on the last field; the number reading ignores it.
    site.timeZone = zoneText(decimalReal(f[7]));
    return site;
}

}  // namespace

ObservingSite siteOf(const LocationSettings &location)
{
    ObservingSite site;
    site.longitudeDegrees = location.longitudeDegrees;
    site.longitudeMinutes = location.longitudeMinutes;
    site.name = location.name;
    site.latitudeDegrees = location.latitudeDegrees;
    site.latitudeMinutes = location.latitudeMinutes;
    site.timeZone = location.timeZone;
    site.east = location.east ? 1 : 0;
    site.west = location.east ? 0 : 1;
    site.north = location.north ? 1 : 0;
    site.south = location.north ? 0 : 1;
    return site;
}

void storeSite(LocationSettings &location, const ObservingSite &site)
{
    location.name = site.name;
    // Only a flag of exactly 1 counts, so a pair with both flags at 0 is stored as west and south.
    location.east = site.east == 1;
    location.longitudeDegrees = site.longitudeDegrees;
    location.longitudeMinutes = site.longitudeMinutes;
    location.north = site.north == 1;
    location.latitudeDegrees = site.latitudeDegrees;
    location.latitudeMinutes = site.latitudeMinutes;
    location.timeZone = site.timeZone;
}

SiteListRead parseSiteList(std::string_view cp932, std::optional<std::size_t> maxRows)
{
    SiteListRead result;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < cp932.size()) {
        std::size_t end = cp932.find('\n', start);
        if (end == std::string_view::npos)
            end = cp932.size();
        const std::string_view line = cp932.substr(start, end - start);
        // Line numbers count every line, skipped ones included, so result.line matches the file.
        start = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> fields = splitFields(line, kFieldCount);
        // Lines with too few fields are skipped without an error.
        if (fields.size() < kFieldCount)
            continue;
        // Clears the rows read so far, so the caller never gets a partial list together with an
        // error.
        auto refuse = [&](SiteListError error) {
            result.sites.clear();
            result.error = error;
            result.line = lineNumber;
            return result;
        };
        if (fields[0].size() > kSiteNameMaxBytes)
            return refuse(SiteListError::NameTooLong);
        // Checked before the push: with maxRows 200, the 201st row refuses the list.
        if (maxRows && result.sites.size() >= *maxRows)
            return refuse(SiteListError::TooManyRows);
        result.sites.push_back(siteOfFields(fields));
    }
    return result;
}

SiteListRead readSiteList(const std::filesystem::path &file, std::optional<std::size_t> maxRows)
{
    // Regular files only: a pipe would block the program, a device never end.
    File in = openForReading(file);
    std::string bytes;
    char block[4096];
    std::size_t got = 0;
    // When openForReading fails, in is null and the loop never runs.
    while (in && (got = std::fread(block, 1, sizeof block, in.get())) > 0)
        bytes.append(block, got);
    // A read error is reported as CannotOpen, just like a failed open.
    if (!in || std::ferror(in.get())) {
        SiteListRead result;
        result.error = SiteListError::CannotOpen;
        return result;
    }
    return parseSiteList(bytes, maxRows);
}

std::string siteLine(const ObservingSite &site)
{
    char numbers[600];
    // ew is written as 0 only for east and ns as 1 only for north, so a pair with both flags at 0
    // writes west and south. The numbers go through decimalInt, and the zone is formatted again by
    // zoneText.
    std::snprintf(numbers, sizeof numbers, ",%d,%d,%d,%d,%d,%d,%s", site.east == 1 ? 0 : 1,
                  decimalInt(site.longitudeDegrees), decimalInt(site.longitudeMinutes), site.north == 1 ? 1 : 0,
                  decimalInt(site.latitudeDegrees), decimalInt(site.latitudeMinutes),
                  zoneText(decimalReal(site.timeZone)).c_str());
    // The leading comma in the format separates the CP932 name from the numbers.
    return utf8ToCp932(site.name) + numbers;
}

std::string formatSiteList(const std::vector<ObservingSite> &sites)
{
    std::string text;
    for (const ObservingSite &site : sites)
        text += siteLine(site) + "\r\n";
    return text;
}

bool writeSiteList(const std::filesystem::path &file, const std::vector<ObservingSite> &sites)
{
    return replaceFileContents(file, formatSiteList(sites));
}

std::optional<std::string> siteNameProblem(std::string_view name)
{
    // The checks run in order: empty, comma, characters outside CP932, then length in CP932 bytes.
    if (name.empty())
        return std::string("観測地名を入力してください．");
    if (name.find(',') != std::string_view::npos)
        return std::string("観測地名にカンマ(,)は使えません．");
    bool lossless = true;
    const std::string bytes = utf8ToCp932(name, &lossless);
    if (!lossless)
        return std::string("観測地名に使えない文字が含まれています．");
    if (bytes.size() > kSiteNameMaxBytes)
        return std::string("観測地名が長すぎます．");
    return std::nullopt;
}

}  // namespace nocturva
