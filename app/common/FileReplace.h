// Replacing a user's file safely: the new contents go to a temporary file
// beside it, are flushed to the disk and renamed over the old file, so a
// crash or a full disk never leaves a half-written file.
#pragma once

#include <filesystem>
#include <string_view>

namespace nocturva {

// Returns false when any step failed; the old file is then untouched and no
// temporary file is left behind.
bool replaceFileContents(const std::filesystem::path &target, std::string_view bytes);

}  // namespace nocturva
