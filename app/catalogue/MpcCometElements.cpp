/*
 * Turns Minor Planet Center comet lines into COMET.DAT records. parseMpcCometElements splits the
 * text into lines and passes each one to parseMpcCometLine. That function checks the fixed
 * columns, reads the fields through column, trimmed, realField and intField, and converts the
 * perihelion date into a Julian date. It then carries the angles to that date with
 * precessOrbitAngles and writes everything into the text fields of a CometRecord. Lines that fail
 * the checks are counted, not stored.
 */
#include "catalogue/MpcCometElements.h"

#include "catalogue/CometFile.h"
#include "common/Cp932.h"
#include "ephra.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace nocturva {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadians = kPi / 180;
// Converts arcseconds to radians.
constexpr double kArcsec = kRadians / 3600;
// t = (jd - kJ2000) / 36525 gives the Julian centuries that precessOrbitAngles expects.
constexpr double kJ2000 = 2451545.0;
// Column 79 is the last inclination column, so a line this long holds every field the parser
// needs. kNameColumn is the 0-based start of columns 103-158.
constexpr std::size_t kMinimumLength = 79;   // through the inclination
constexpr std::size_t kNameColumn = 102;
constexpr std::size_t kNameWidth = 56;

// Gives an empty view when the line ends before first; substr clamps the width, so a line that
// stops inside the name columns yields the part that is present.
std::string_view column(std::string_view line, std::size_t first, std::size_t width)
{
    if (first >= line.size())
        return {};
    return line.substr(first, width);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The whole trimmed field as a number; nullopt for blank or trailing text.
std::optional<double> realField(std::string_view line, std::size_t first, std::size_t width)
{
    const std::string_view text = trimmed(column(line, first, width));
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must use up the whole trimmed text, so "1.5x" is refused. It also accepts "inf"
    // and "nan", which the isfinite test turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> intField(std::string_view line, std::size_t first, std::size_t width)
{
    const std::string_view text = trimmed(column(line, first, width));
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string formatted(const char *format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

double normalised(double degrees)
{
    // fmod keeps the sign of its argument, so -30 becomes 330 and 725 becomes 5.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// "C/1995 O1 (Hale-Bopp)" → "Hale-Bopp"; empty without a bracketed name.
std::string_view bracketedName(std::string_view designation)
{
    if (designation.empty() || designation.back() != ')')
        return {};
    const std::size_t open = designation.rfind('(');
    if (open == std::string_view::npos)
        return {};
    // For "C/1995 O1 (Hale-Bopp)", open points at '(' and the length size - open - 2 leaves out
    // both brackets. "X ()" gives an empty name.
    return trimmed(designation.substr(open + 1, designation.size() - open - 2));
}

}  // namespace

// eta is the tilt between the two ecliptics, bigPi the longitude of the node they turn about, and
// p the general precession, all in radians. The inclination comes from atan2 of a non-negative
// hypot, so it lies in [0, 180]. Node and argument of perihelion are put into [0, 360).
OrbitAngles precessOrbitAngles(const OrbitAngles &j2000, double t)
{
    // The ecliptic of J2000 + t turns about a node at longitude bigPi by eta;
    // the equinox moves by the general precession p.
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * kArcsec;
    const double bigPi = 174.876384 * kRadians - (869.8089 * t - 0.03536 * t * t) * kArcsec;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * kArcsec;
    const double i = j2000.incl * kRadians;
    const double o = j2000.node * kRadians - bigPi;
    const double a = std::sin(i) * std::sin(o);
    const double b = -std::sin(eta) * std::cos(i) + std::cos(eta) * std::sin(i) * std::cos(o);
    OrbitAngles date;
    date.incl = std::atan2(std::hypot(a, b), std::cos(i) * std::cos(eta) + std::sin(i) * std::sin(eta) * std::cos(o))
        / kRadians;
    date.node = normalised((bigPi + p + std::atan2(a, b)) / kRadians);
    const double c = -std::sin(eta) * std::sin(o);
    const double d = std::sin(i) * std::cos(eta) - std::cos(i) * std::sin(eta) * std::cos(o);
    date.argPeri = normalised(j2000.argPeri + std::atan2(c, d) / kRadians);
    return date;
}

std::optional<ImportedComet> parseMpcCometLine(std::string_view line)
{
    // Line ends are removed first so that a CR LF line measures the same as an LF line.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.size() < kMinimumLength)
        return std::nullopt;
    // The blanks between fields: a line of another layout fails here.
    for (std::size_t blank : {18u, 21u, 29u, 39u, 40u, 49u, 50u, 59u, 60u, 69u, 70u})
        if (line[blank] != ' ')
            return std::nullopt;
    static constexpr std::string_view kOrbitTypes = "CPDXIA";
    if (kOrbitTypes.find(line[4]) == std::string_view::npos)
        return std::nullopt;
    // The periodic-number columns may be blank or hold digits only.
    const std::string_view number = trimmed(column(line, 0, 4));
    for (char c : number)
        if (c < '0' || c > '9')
            return std::nullopt;

    const auto year = intField(line, 14, 4);
    const auto month = intField(line, 19, 2);
    const auto day = realField(line, 22, 7);
    const auto q = realField(line, 30, 9);
    const auto e = realField(line, 41, 8);
    const auto argPeri = realField(line, 51, 8);
    const auto node = realField(line, 61, 8);
    const auto incl = realField(line, 71, 8);
    if (!year || !month || !day || !q || !e || !argPeri || !node || !incl)
        return std::nullopt;
    // The day may carry a fraction, so any value in [1, 32) passes.
    if (*month < 1 || *month > 12 || *day < 1 || *day >= 32 || *q <= 0 || *e < 0 || *argPeri < 0
        || *argPeri > 360 || *node < 0 || *node > 360 || *incl < 0 || *incl > 180)
        return std::nullopt;

    // A day of 9.6258 gives wholeDay 9. The date function receives the calendar day, and 0.6258 is
    // added to its result.
    const int wholeDay = static_cast<int>(*day);
    const double jdPerihelion = DLL_YMD2JD(*year, *month, wholeDay) + (*day - wholeDay);
    // For a perihelion early in 2020, t is about 0.2 centuries.
    const OrbitAngles date = precessOrbitAngles({*incl, *node, *argPeri}, (jdPerihelion - kJ2000) / 36525.0);

    ImportedComet comet;
    std::string designation(trimmed(column(line, kNameColumn, kNameWidth)));
    // Columns 1-12 hold the number, the orbit type and the packed designation.
    if (designation.empty())  // no name columns: the number, type and packed designation
        designation = std::string(trimmed(column(line, 0, 12)));
    // Passing the text through CP932 and back makes the shown designation match what the record's
    // CP932 fields hold.
    comet.designation = cp932ToUtf8(utf8ToCp932(designation));
    CometRecord &r = comet.record;
    // Reset so that every field not set below keeps its default.
    r = CometRecord{};
    setFieldText(r.name1, utf8ToCp932(designation));
    setFieldText(r.name2, utf8ToCp932(bracketedName(designation)));
    setFieldText(r.periYear, std::to_string(*year));
    setFieldText(r.periMonth, std::to_string(*month));
    setFieldText(r.periDay, formatted("%.4f", *day));
    setFieldText(r.q, formatted("%.6f", *q));
    setFieldText(r.ecc, formatted("%.6f", *e));
    setFieldText(r.argPeri, formatted("%.5f", date.argPeri));
    setFieldText(r.node, formatted("%.5f", date.node));
    setFieldText(r.incl, formatted("%.5f", date.incl));
    r.visible = 1;
    return comet;
}

CometImport parseMpcCometElements(std::string_view text)
{
    CometImport result;
    while (!text.empty()) {
        // Splits at LF only, so a CR stays at the end of the line; trimmed removes only spaces, so
        // lines left as just "\r" are skipped as blank too.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (trimmed(line).empty() || trimmed(line) == "\r")
            continue;
        if (std::optional<ImportedComet> comet = parseMpcCometLine(line))
            result.comets.push_back(std::move(*comet));
        else
            ++result.skippedLines;
    }
    return result;
}

}  // namespace nocturva
