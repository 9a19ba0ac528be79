// Finding a catalogue star by the names people write for it: a Bayer letter
// with its constellation ("α Ori", "alf Ori", "alpha Orion", "オリオン座α"),
// a Flamsteed number ("58 Ori"), a bright-star catalogue number ("HR 2061",
// "YB 2061", "BS 2061") or a proper name of STARNAME.DAT ("ベテルギウス").
// Case, full-width letters and hiragana/katakana do not matter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nocturva {

class Catalogue;
struct StarRecord;

// Index into the stars (STARXYZ.DAT) of the star a designation names, or
// nothing when the text is no designation of a catalogue star. Where a
// Bayer letter or Flamsteed number is shared (α¹ and α² Cen) the brighter
// star is meant unless a digit after the letter picks the n-th in catalogue
// order.
std::optional<int> findStarByDesignation(const Catalogue &catalogue, std::string_view utf8);

// How the list names a catalogue star: its Bayer letter and Flamsteed number
// with the constellation where it has them, its catalogue number, and its
// proper name when STARNAME.DAT has one ("α Ori  58 Ori  HR 2061  ベテルギウス").
// UTF-8.
std::string starDesignationText(const Catalogue &catalogue, int starIndex);

// The Greek letter of a Bayer number 1 (α) .. 24 (ω) as UTF-8; empty otherwise.
std::string greekLetter(int bayer);

}  // namespace nocturva
