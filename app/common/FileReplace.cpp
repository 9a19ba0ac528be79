#include "common/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace nocturva {
namespace {

FileFaultInjector &injector()
{
    static FileFaultInjector instance;
    return instance;
}

// The injected failure of a step, or 0.
int injected(FileStep step, const fs::path &temp)
{
    return injector() ? injector()(step, temp) : 0;
}

// Writes all of bytes to fd, going on after short writes and interrupts.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

void setFileFaultInjector(FileFaultInjector faultInjector)
{
    injector() = std::move(faultInjector);
}

bool replaceFileContents(const fs::path &target, std::string_view bytes, std::string *why)
{
    const fs::path temp = target.parent_path() / (target.filename().string() + ".tmp");
    int error = injected(FileStep::Open, temp);
    int fd = -1;
    if (error == 0) {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            error = errno;
    }
    if (fd >= 0) {
        if (error == 0 && (error = injected(FileStep::Write, temp)) == 0)
            error = writeAll(fd, bytes);
        if (error == 0 && (error = injected(FileStep::Sync, temp)) == 0 && ::fsync(fd) != 0)
            error = errno;
        // A full disk on a file system that allocates late shows only here.
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error == 0 && (error = injected(FileStep::Rename, temp)) == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
            error = errno;
        if (error != 0)
            ::unlink(temp.c_str());
    }
    if (error != 0) {
        if (why)
            *why = std::strerror(error);
        return false;
    }
    // The rename is part of the directory: flush it too, so that after a
    // power cut the file is either the old one or the new one. A directory
    // that cannot be opened or flushed does not undo a finished rename.
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace nocturva
