// A data file opened for reading, closed when it goes out of scope.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nocturva {

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Only a regular file is read. A FIFO or a device of the file's name would
// hold the program for ever, so the file is opened without waiting and
// looked at before anything is read from it; a directory opens on Linux but
// cannot be read. Either is treated as a file that cannot be opened, and for
// anything but a directory *problem (when given) says why, in UTF-8.
inline File openForReading(const std::filesystem::path &path, std::string *problem = nullptr)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return File();
    struct stat status;
    const bool known = ::fstat(fd, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        if (problem && known && !S_ISDIR(status.st_mode))
            *problem = path.filename().string() + " は通常のファイルではありません（デバイスやパイプなど）。";
        ::close(fd);
        return File();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    File f(::fdopen(fd, "rb"));
    if (!f)
        ::close(fd);
    return f;
}

}  // namespace nocturva
