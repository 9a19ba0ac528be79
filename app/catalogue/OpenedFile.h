// A data file opened for reading, closed when it goes out of scope.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include <sys/stat.h>

namespace nocturva {

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A directory of the file's name opens on Linux but cannot be read; it is
// treated as a file that cannot be opened.
inline File openForReading(const std::filesystem::path &path)
{
    File f(std::fopen(path.c_str(), "rb"));
    struct stat status;
    if (f && (::fstat(::fileno(f.get()), &status) != 0 || S_ISDIR(status.st_mode)))
        f.reset();
    return f;
}

}  // namespace nocturva
