// Replacing a user's file safely: the new contents go to a temporary file
// beside it, are flushed to the disk and renamed over the old file, and the
// directory is flushed so that the rename itself survives a power cut. A
// crash or a full disk never leaves a half-written file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace nocturva {

// Returns false when any step failed; the old file is then untouched and no
// temporary file is left behind. *why, when given, receives the system's
// reason for the failure (the errno text) on failure.
bool replaceFileContents(const std::filesystem::path &target, std::string_view bytes, std::string *why = nullptr);

// The steps of a replacement, in order.
enum class FileStep { Open, Write, Sync, Rename };

// For tests: called before each step with the step and the temporary
// file's path; a non-zero errno value returned fails that step as the
// system would (ENOSPC for a full disk). An empty function removes it.
using FileFaultInjector = std::function<int(FileStep, const std::filesystem::path &)>;
void setFileFaultInjector(FileFaultInjector injector);

}  // namespace nocturva
