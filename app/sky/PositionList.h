// The solar-system position list: one line per body and per visible comet
// with its right ascension and declination of date, as CP932 text.
#pragma once

#include "catalogue/CatalogueRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace nocturva {

class Catalogue;

// One line: the name left-aligned in 40 bytes, then the right ascension as
// hours and minutes with one decimal and the declination as signed degrees
// and whole arc-minutes ("%-40s %4dh%04.1fm  %+4dﾟ%02d'"; a comet's line has
// one more blank after the name). The values are rounded to the printed
// precision before they are split, so 23h 59.99m reads 0h00.0m, never
// 23h60.0m, and a declination just south of the equator keeps its minus sign.
std::string positionLine(std::string_view nameCp932, const UnitVec16 &dir, bool comet);

// The lines of the list: the bodies in table order without the Earth's slot
// (it holds the Sun's direction, not a place of the Earth), then the visible
// comets in list order.
std::vector<std::string> positionLines(const Catalogue &catalogue);

}  // namespace nocturva
