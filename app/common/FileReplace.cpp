#include "common/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace nocturva {

bool replaceFileContents(const fs::path &target, std::string_view bytes, std::string *why)
{
    int error = 0;
    const auto step = [&error](bool ok) {
        if (!ok && error == 0)
            error = errno != 0 ? errno : EIO;
        return ok;
    };
    const fs::path temp = target.parent_path() / (target.filename().string() + ".tmp");
    errno = 0;
    std::FILE *out = std::fopen(temp.c_str(), "wb");
    if (!step(out != nullptr)) {
        if (why)
            *why = std::strerror(error);
        return false;
    }
    bool ok = step(std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
    ok = step(std::fflush(out) == 0) && ok;
    ok = step(fsync(fileno(out)) == 0) && ok;
    ok = step(std::fclose(out) == 0) && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
        if (ec)
            error = ec.value();
    }
    if (!ok) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        if (why)
            *why = std::strerror(error);
    }
    return ok;
}

}  // namespace nocturva
