#include "common/FileReplace.h"

#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace nocturva {

bool replaceFileContents(const fs::path &target, std::string_view bytes)
{
    const fs::path temp = target.parent_path() / (target.filename().string() + ".tmp");
    std::FILE *out = std::fopen(temp.c_str(), "wb");
    if (!out)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = (std::fflush(out) == 0) && ok;
    ok = (fsync(fileno(out)) == 0) && ok;
    ok = (std::fclose(out) == 0) && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove(temp, ec);
    return ok;
}

}  // namespace nocturva
