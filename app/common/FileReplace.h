// Replacing a user's file safely: the new contents go to a temporary file
// beside it, are flushed to the disk and renamed over the old file, so a
// crash or a full disk never leaves a half-written file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nocturva {

// Returns false when any step failed; the old file is then untouched and no
// temporary file is left behind. *why, when given, receives the system's
// reason for the first step that failed.
bool replaceFileContents(const std::filesystem::path &target, std::string_view bytes, std::string *why = nullptr);

}  // namespace nocturva
