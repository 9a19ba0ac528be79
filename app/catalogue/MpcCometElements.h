// Comet elements as the Minor Planet Center publishes them, one comet a
// line (the layout of its CometEls.txt), turned into COMET.DAT records.
//
// Columns (1-based): 1-4 periodic number, 5 orbit type, 6-12 provisional
// designation, 15-18 / 20-21 / 23-29 year, month and day (TT) of
// perihelion, 31-39 q (AU), 42-49 e, 52-59 argument of perihelion,
// 62-69 longitude of the node, 72-79 inclination (all three J2000
// ecliptic, degrees), 82-89 epoch, 92-95 H, 97-100 G, 103-158 designation
// and name, 160- reference.
//
// The program reads comet elements as referred to the ecliptic and equinox
// of the date it shows, so the angles are carried from J2000 to the equinox
// of the perihelion date, as for the shipped comets; twenty years from 2000
// the node would otherwise be off by a quarter of a degree.
#pragma once

#include "catalogue/CatalogueRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nocturva {

struct ImportedComet {
    CometRecord record;        // shown (visible 1), dir zero
    std::string designation;   // designation and name as in the file, UTF-8
};

struct CometImport {
    std::vector<ImportedComet> comets;
    int skippedLines = 0;      // lines that are not comet elements (blank lines not counted)
};

// Inclination, node and argument of perihelion, degrees.
struct OrbitAngles {
    double incl = 0;
    double node = 0;
    double argPeri = 0;
};

// Angles referred to the ecliptic and equinox of J2000 carried to those of
// J2000 + centuries (Julian centuries of 36525 days); node and argument of
// perihelion in [0, 360).
OrbitAngles precessOrbitAngles(const OrbitAngles &j2000, double centuries);

// One line; nullopt when it does not hold comet elements in this layout
// (short, misaligned, non-numeric or out-of-range fields).
std::optional<ImportedComet> parseMpcCometLine(std::string_view line);

// Every line of a file; lines ending in CR LF or LF.
CometImport parseMpcCometElements(std::string_view text);

}  // namespace nocturva
