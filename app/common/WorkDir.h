// The program opens its files by bare name in its working directory. For a
// user that directory is a per-user data directory, filled on first use with
// the shipped catalogue and list files; a user's own copy is never replaced.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nocturva {

// $XDG_DATA_HOME/nocturva, or ~/.local/share/nocturva.
std::filesystem::path defaultWorkDir();

// The first existing directory of shipped data: $NOCTURVA_DATA_DIR,
// ../share/nocturva beside the running program's bin directory (so an
// installed tree works wherever it was installed and after it is moved), the
// install prefix the program was built for, the source tree's data
// directory. Empty when none exists.
std::filesystem::path shippedDataDir();

// Where an install puts the data for a program at `executable`:
// PREFIX/bin/star -> PREFIX/share/nocturva.
std::filesystem::path installedDataDirFor(const std::filesystem::path &executable);

struct WorkDirResult {
    bool ok = false;
    std::string error;                 // UTF-8, for the user
    std::vector<std::string> copied;   // file names copied this time
    std::vector<std::string> restored; // damaged catalogue files copied again: "NAME (SIZE bytes)"
};

// For the renderer, which only reads: the directory must already exist;
// nothing is created or copied into it, so that a mistyped --workdir is
// reported instead of being filled. Returns the problem (UTF-8), empty when
// the directory can be used.
std::string checkExistingWorkDir(const std::filesystem::path &workDir);

// Creates workDir if needed and copies every regular file of dataDir that
// workDir does not have yet, each through a temporary file and a rename.
// Existing files are left as they are, except a shipped catalogue file whose
// size differs from the shipped copy, which is copied again (and listed in
// restored); the user's own files are never replaced.
WorkDirResult prepareWorkDir(const std::filesystem::path &workDir,
                             const std::filesystem::path &dataDir);

}  // namespace nocturva
