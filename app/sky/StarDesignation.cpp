/*
 * Resolves typed text to a star record index and builds the designation text shown for a star.
 * findStarByDesignation folds the text and tries, in order, a catalogue-number prefix, an exact
 * star name, and every split into a star part and a constellation, either way round. A star part
 * is either a Bayer letter with an optional ordinal digit or a Flamsteed number; the letter may be
 * Greek or one of its Latin spellings. A constellation is matched on the record's abbreviation,
 * its Latin or Japanese name, or the genitive from kGenitives. starDesignationText goes the other
 * way, joining the forms a record carries.
 */
#include "sky/StarDesignation.h"

#include "catalogue/Catalogue.h"
#include "common/Cp932.h"
#include "common/SearchText.h"

#include <array>
#include <span>
#include <vector>

namespace nocturva {
namespace {

constexpr int kGreekLetters = 24;
// No designation or star name is longer; longer text is no designation and
// is not taken apart.
constexpr std::size_t kLongestDesignation = 48;

// Latin spellings of the Greek letters, 1 (alpha) to 24 (omega): the full
// name, the three-letter forms of the bright-star catalogue and of SIMBAD.
struct GreekName {
    int bayer;
    std::u32string_view name;
};
// Each spelling appears only once, so a lookup by equality does not depend on the order of the
// entries.
constexpr std::array kGreekNames{
    GreekName{1, U"alpha"},   GreekName{1, U"alp"},  GreekName{1, U"alf"},   GreekName{2, U"beta"},
    GreekName{2, U"bet"},     GreekName{3, U"gamma"}, GreekName{3, U"gam"},  GreekName{4, U"delta"},
    GreekName{4, U"del"},     GreekName{5, U"epsilon"}, GreekName{5, U"eps"}, GreekName{6, U"zeta"},
    GreekName{6, U"zet"},     GreekName{7, U"eta"},  GreekName{8, U"theta"}, GreekName{8, U"the"},
    GreekName{8, U"tet"},     GreekName{9, U"iota"}, GreekName{9, U"iot"},   GreekName{10, U"kappa"},
    GreekName{10, U"kap"},    GreekName{11, U"lambda"}, GreekName{11, U"lam"}, GreekName{11, U"lmd"},
    GreekName{12, U"mu"},     GreekName{13, U"nu"},  GreekName{14, U"xi"},   GreekName{15, U"omicron"},
    GreekName{15, U"omi"},    GreekName{16, U"pi"},  GreekName{17, U"rho"},  GreekName{18, U"sigma"},
    GreekName{18, U"sig"},    GreekName{19, U"tau"}, GreekName{20, U"upsilon"}, GreekName{20, U"ups"},
    GreekName{21, U"phi"},    GreekName{22, U"chi"}, GreekName{23, U"psi"},  GreekName{24, U"omega"},
    GreekName{24, U"ome"},
};

// The genitive of each constellation's Latin name, as a designation is
// written in full ("Alpha Orionis").
struct Genitive {
    const char *abbreviation;
    const char *genitive;
};
// Matched by exact, case-sensitive abbreviation; a record whose abbreviation is absent here
// matches on its other names only.
constexpr Genitive kGenitives[] = {
    {"And", "Andromedae"}, {"Ant", "Antliae"}, {"Aps", "Apodis"}, {"Aqr", "Aquarii"}, {"Aql", "Aquilae"},
    {"Ara", "Arae"}, {"Ari", "Arietis"}, {"Aur", "Aurigae"}, {"Boo", "Bootis"}, {"Cae", "Caeli"},
    {"Cam", "Camelopardalis"}, {"Cnc", "Cancri"}, {"CVn", "Canum Venaticorum"}, {"CMa", "Canis Majoris"},
    {"CMi", "Canis Minoris"}, {"Cap", "Capricorni"}, {"Car", "Carinae"}, {"Cas", "Cassiopeiae"},
    {"Cen", "Centauri"}, {"Cep", "Cephei"}, {"Cet", "Ceti"}, {"Cha", "Chamaeleontis"}, {"Cir", "Circini"},
    {"Col", "Columbae"}, {"Com", "Comae Berenices"}, {"CrA", "Coronae Australis"}, {"CrB", "Coronae Borealis"},
    {"Crv", "Corvi"}, {"Crt", "Crateris"}, {"Cru", "Crucis"}, {"Cyg", "Cygni"}, {"Del", "Delphini"},
    {"Dor", "Doradus"}, {"Dra", "Draconis"}, {"Equ", "Equulei"}, {"Eri", "Eridani"}, {"For", "Fornacis"},
    {"Gem", "Geminorum"}, {"Gru", "Gruis"}, {"Her", "Herculis"}, {"Hor", "Horologii"}, {"Hya", "Hydrae"},
    {"Hyi", "Hydri"}, {"Ind", "Indi"}, {"Lac", "Lacertae"}, {"Leo", "Leonis"}, {"LMi", "Leonis Minoris"},
    {"Lep", "Leporis"}, {"Lib", "Librae"}, {"Lup", "Lupi"}, {"Lyn", "Lyncis"}, {"Lyr", "Lyrae"},
    {"Men", "Mensae"}, {"Mic", "Microscopii"}, {"Mon", "Monocerotis"}, {"Mus", "Muscae"}, {"Nor", "Normae"},
    {"Oct", "Octantis"}, {"Oph", "Ophiuchi"}, {"Ori", "Orionis"}, {"Pav", "Pavonis"}, {"Peg", "Pegasi"},
    {"Per", "Persei"}, {"Phe", "Phoenicis"}, {"Pic", "Pictoris"}, {"Psc", "Piscium"},
    {"PsA", "Piscis Austrini"}, {"Pup", "Puppis"}, {"Pyx", "Pyxidis"}, {"Ret", "Reticuli"},
    {"Sge", "Sagittae"}, {"Sgr", "Sagittarii"}, {"Sco", "Scorpii"}, {"Scl", "Sculptoris"}, {"Sct", "Scuti"},
    {"Ser", "Serpentis"}, {"Sex", "Sextantis"}, {"Tau", "Tauri"}, {"Tel", "Telescopii"}, {"Tri", "Trianguli"},
    {"TrA", "Trianguli Australis"}, {"Tuc", "Tucanae"}, {"UMa", "Ursae Majoris"}, {"UMi", "Ursae Minoris"},
    {"Vel", "Velorum"}, {"Vir", "Virginis"}, {"Vol", "Volantis"}, {"Vul", "Vulpeculae"},
};

// What stands before (or after) the constellation.
struct StarPart {
    int bayer = 0;       // 1..24, or 0 for a Flamsteed number
    int flamsteed = 0;
    int ordinal = 0;     // the digit after a Bayer letter (α² Lib), 0 when none
};

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Superscript digits ¹ ² ³ and ⁰, ⁴ .. ⁹ as numbers; -1 for other characters.
int superscriptDigit(char32_t c)
{
    // U+00B9, U+00B2 and U+00B3 are the Latin-1 superscripts one to three; U+2070 and
    // U+2074..U+2079 give 0 and 4..9, and U+2071..U+2073, which are not those digits, are
    // excluded.
    switch (c) {
    case 0xB9: return 1;
    case 0xB2: return 2;
    case 0xB3: return 3;
    default: return c >= 0x2070 && c <= 0x2079 && c != 0x2071 && c != 0x2072 && c != 0x2073 ? int(c - 0x2070) : -1;
    }
}

std::u32string_view trimmed(std::u32string_view s)
{
    while (!s.empty() && s.front() == U' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == U' ')
        s.remove_suffix(1);
    return s;
}

std::u32string withoutBlanks(std::u32string_view s)
{
    std::u32string out;
    for (char32_t c : s)
        if (c != U' ')
            out.push_back(c);
    return out;
}

// A whole decimal number of at most four digits; -1 otherwise.
int smallNumber(std::u32string_view s)
{
    // Empty text, more than four characters or any non-digit gives -1, so "12345" and "1a" are not
    // numbers.
    if (s.empty() || s.size() > 4)
        return -1;
    int value = 0;
    for (char32_t c : s) {
        if (!isDigit(c))
            return -1;
        value = value * 10 + static_cast<int>(c - U'0');
    }
    return value;
}

std::optional<StarPart> parseStarPart(std::u32string_view s)
{
    s = trimmed(s);
    if (s.empty())
        return std::nullopt;
    // A number above zero is a Flamsteed number; "0" falls through and matches no letter.
    if (const int number = smallNumber(s); number > 0)
        return StarPart{0, number, 0};
    // A digit after the letter, plain or raised.
    int ordinal = 0;
    // Only one trailing digit becomes the ordinal: "alpha2" is ordinal 2 on "alpha".
    if (isDigit(s.back())) {
        ordinal = static_cast<int>(s.back() - U'0');
        s.remove_suffix(1);
    } else if (const int raised = superscriptDigit(s.back()); raised >= 0) {
        ordinal = raised;
        s.remove_suffix(1);
    }
    s = trimmed(s);
    // A single lowercase Greek letter maps by code point, with the decrement closing the gap at ς:
    // σ (U+03C3) gives 19 - 1 = 18, and ω (U+03C9) gives 24.
    if (s.size() == 1 && s.front() >= 0x3B1 && s.front() <= 0x3C9) {
        int bayer = static_cast<int>(s.front() - 0x3B1) + 1;
        if (s.front() > 0x3C2)  // after the final sigma, which folding has already removed
            --bayer;
        return StarPart{bayer, 0, ordinal};
    }
    // Otherwise the text must equal a Latin spelling exactly; "a" or "alph" is not a star part.
    for (const GreekName &g : kGreekNames)
        if (s == g.name)
            return StarPart{g.bayer, 0, ordinal};
    return std::nullopt;
}

// Constellation number 1..88 of an abbreviation, Latin name or Japanese name
// (with or without 座); 0 when none.
int parseConstellation(const Catalogue &catalogue, std::u32string_view s)
{
    // Blanks are dropped from the key only; each field is folded before the comparison.
    std::u32string key = withoutBlanks(s);
    if (key.empty())
        return 0;
    if (key.back() == U'座')
        key.pop_back();
    const auto constellations = catalogue.constellations();
    for (std::size_t i = 0; i < constellations.size(); ++i) {
        const ConstellationRecord &c = constellations[i];
        const std::string_view abbreviation = fieldText(c.abbreviation);
        std::string_view genitive;
        for (const Genitive &g : kGenitives)
            if (abbreviation == g.abbreviation)
                genitive = g.genitive;
        // Empty fields, including a missing genitive, are skipped; the record position plus one is
        // returned, so the first matching record decides.
        for (std::string_view field : {abbreviation, fieldText(c.latinName), fieldText(c.japaneseName), genitive}) {
            if (!field.empty() && foldSearchText(cp932ToUtf8(field)) == key)
                return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

std::optional<int> starOf(const Catalogue &catalogue, const StarPart &part, int constellation)
{
    const auto stars = catalogue.stars();
    std::vector<int> found;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const StarRecord &s = stars[i];
        if (s.constellation != constellation)
            continue;
        if (part.bayer ? s.bayer == part.bayer : s.flamsteed == part.flamsteed)
            found.push_back(static_cast<int>(i));
    }
    if (found.empty())
        return std::nullopt;
    // An ordinal picks the n-th match in catalogue order, counting from 1: with three α stars, α²
    // is the second and α⁴ finds none.
    if (part.ordinal > 0) {
        if (static_cast<std::size_t>(part.ordinal) > found.size())
            return std::nullopt;
        return found[static_cast<std::size_t>(part.ordinal) - 1];
    }
    // Otherwise the smallest mag10, the brightest, wins; on a tie the earliest record stays.
    int best = found.front();
    for (int i : found)
        if (stars[static_cast<std::size_t>(i)].mag10 < stars[static_cast<std::size_t>(best)].mag10)
            best = i;
    return best;
}

std::optional<int> starOfCatalogueNumber(const Catalogue &catalogue, std::u32string_view key)
{
    // The first prefix the key starts with decides, and nothing else is tried. Longer prefixes
    // come first so that "ybno.12" is not read as "ybno" plus ".12", nor "ybno12" as "yb" plus
    // "no12".
    for (std::u32string_view prefix : {U"ybno.", U"ybno", U"hr", U"bs", U"yb"}) {
        if (key.substr(0, prefix.size()) != prefix)
            continue;
        const std::u32string_view digits = key.substr(prefix.size());
        // Only one to five digits are accepted; "hr" alone or "hr123456" is not a number.
        if (digits.empty() || digits.size() > 5)
            return std::nullopt;
        int number = 0;
        for (char32_t c : digits) {
            if (!isDigit(c))
                return std::nullopt;
            number = number * 10 + static_cast<int>(c - U'0');
        }
        const auto stars = catalogue.stars();
        for (std::size_t i = 0; i < stars.size(); ++i)
            if (stars[i].ybNumber == number)
                return static_cast<int>(i);
        return std::nullopt;
    }
    return std::nullopt;
}

bool validStarIndex(const Catalogue &catalogue, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < catalogue.stars().size();
}

}  // namespace

std::string greekLetter(int bayer)
{
    if (bayer < 1 || bayer > kGreekLetters)
        return {};
    // Counts from α and steps past ς: bayer 18 lands on U+03C2 and becomes σ U+03C3, and 24 gives
    // ω U+03C9.
    char32_t c = 0x3B1 + static_cast<char32_t>(bayer - 1);
    if (c >= 0x3C2)  // skip the final sigma
        ++c;
    return encodeUtf8(std::u32string(1, c));
}

std::optional<int> findStarByDesignation(const Catalogue &catalogue, std::string_view utf8)
{
    const std::u32string key = foldSearchText(utf8);
    if (key.empty() || key.size() > kLongestDesignation)
        return std::nullopt;
    // A catalogue number is tried before names, and names before designations; the first kind that
    // finds a star wins.
    if (auto star = starOfCatalogueNumber(catalogue, key))
        return star;
    for (const StarNameRecord &name : catalogue.starNames()) {
        // Only a name record whose starIndex lies inside the star list is accepted; the first such
        // match is returned.
        if (foldSearchText(cp932ToUtf8(fieldText(name.name))) == key && validStarIndex(catalogue, name.starIndex))
            return name.starIndex;
    }
    // A letter or number and a constellation, either way round, with or
    // without a blank between them.
    const std::u32string spaced = foldSearchText(utf8, true);
    const std::u32string_view text = spaced;
    // Shorter left halves are tried first, and at each split the star part on the left comes
    // before the star part on the right. For "alpha ori", "alp" + "ha ori" is tried at split 3 and
    // "alpha" + " ori" at split 5.
    for (std::size_t split = 1; split < text.size(); ++split) {
        const std::u32string_view left = text.substr(0, split);
        const std::u32string_view right = text.substr(split);
        if (const auto part = parseStarPart(left)) {
            if (const int c = parseConstellation(catalogue, right))
                if (auto star = starOf(catalogue, *part, c))
                    return star;
        }
        if (const auto part = parseStarPart(right)) {
            if (const int c = parseConstellation(catalogue, left))
                if (auto star = starOf(catalogue, *part, c))
                    return star;
        }
    }
    return std::nullopt;
}

std::string starDesignationText(const Catalogue &catalogue, int starIndex)
{
    if (!validStarIndex(catalogue, starIndex))
        return {};
    const StarRecord &s = catalogue.stars()[static_cast<std::size_t>(starIndex)];
    std::string abbreviation;
    const auto constellations = catalogue.constellations();
    // A constellation number outside the list leaves the abbreviation empty, so neither the Bayer
    // nor the Flamsteed form is added.
    if (s.constellation >= 1 && static_cast<std::size_t>(s.constellation) <= constellations.size())
        abbreviation = std::string(fieldText(constellations[static_cast<std::size_t>(s.constellation) - 1].abbreviation));
    std::vector<std::string> parts;
    if (s.bayer > 0 && !abbreviation.empty())
        parts.push_back(greekLetter(s.bayer) + " " + abbreviation);
    if (s.flamsteed > 0 && !abbreviation.empty())
        parts.push_back(std::to_string(s.flamsteed) + " " + abbreviation);
    // The HR number is always listed, followed by every name record for the star, all joined by
    // two blanks: bayer 1, flamsteed 5 and ybNumber 100 in Ori start as "α Ori  5 Ori  HR 100".
    parts.push_back("HR " + std::to_string(s.ybNumber));
    for (const StarNameRecord &name : catalogue.starNames())
        if (name.starIndex == starIndex)
            parts.push_back(cp932ToUtf8(fieldText(name.name)));
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : "  ") + part;
    return text;
}

}  // namespace nocturva
