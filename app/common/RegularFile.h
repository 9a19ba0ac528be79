// Files the user names in an open or save dialog are regular files only:
// reading a device or a FIFO (/proc/kmsg, a named pipe) would block the
// program for ever, and writing over one would not save anything.
#pragma once

#include <filesystem>
#include <string>

namespace nocturva {

enum class FileUse { Open, Save };

// Empty when path can be used: for Open an existing regular file, for Save
// a regular file or a new name in an existing directory. Otherwise why not
// (UTF-8, for the user). Only the file's status is looked at, never its
// content, so no special file is ever opened.
std::string regularFileProblem(const std::filesystem::path &path, FileUse use);

}  // namespace nocturva
