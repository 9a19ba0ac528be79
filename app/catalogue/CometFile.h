// COMET.DAT written back: the comet list as whole 266-byte records, in list
// order, through a temporary file renamed over the old one, so a failed
// save leaves the previous file as it was. Also the record-level helpers the
// comet editor and the importer share.
#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueRecords.h"
#include "common/Cp932.h"

#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nocturva {

inline constexpr const char *kCometFileName = "COMET.DAT";

// Writes every record whole (visible and dir included), one after another;
// an empty list gives an empty file. False when the file could not be
// replaced; the old file is then untouched.
bool writeCometFile(const std::filesystem::path &file, std::span<const CometEntry> comets);

// The records of a COMET.DAT as the loader takes them: whole records up to
// the end, a trailing partial record ignored, a missing file empty.
std::vector<CometRecord> readCometFile(const std::filesystem::path &file);

// Stores CP932 text in a fixed-width field: cut at a character boundary so
// that the terminating NUL fits, the rest of the field zero-filled.
template <std::size_t N>
void setFieldText(char (&field)[N], std::string_view cp932)
{
    std::memset(field, 0, N);
    const std::string_view kept = cp932.substr(0, cp932PrefixLength(cp932, N - 1));
    std::memcpy(field, kept.data(), kept.size());
}

// A new comet as the editor proposes it: name1 "新しい彗星", eccentricity
// "1.0", every other text empty, shown.
CometRecord newCometRecord();

// The list entry of a record: its label built from visible and name1.
inline CometEntry cometEntry(const CometRecord &record)
{
    return {cometLabel(record), record};
}

}  // namespace nocturva
