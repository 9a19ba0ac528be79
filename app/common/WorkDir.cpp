#include "common/WorkDir.h"

#include "common/FileReplace.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace nocturva {

fs::path defaultWorkDir()
{
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "nocturva";
    if (const char *home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "nocturva";
    return fs::current_path() / "nocturva";
}

fs::path installedDataDirFor(const fs::path &executable)
{
    return executable.parent_path().parent_path() / "share" / "nocturva";
}

fs::path shippedDataDir()
{
    std::error_code ec;
    if (const char *env = std::getenv("NOCTURVA_DATA_DIR"); env && *env && fs::is_directory(env, ec))
        return fs::path(env);
    // The kernel names the running program's file, symbolic links resolved.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const fs::path candidates[] = {ec ? fs::path() : installedDataDirFor(self), NOCTURVA_INSTALL_DATA_DIR,
                                   NOCTURVA_SOURCE_DATA_DIR};
    for (const fs::path &candidate : candidates) {
        if (!candidate.empty() && fs::is_regular_file(candidate / "STARXYZ.DAT", ec))
            return candidate;
    }
    return {};
}

namespace {

// The shipped catalogue files: read-only data of fixed size that a user never
// edits. One of another size is what a copy cut short by a full disk (or an
// older program's copy) left behind, and is copied again. The user's own
// files (VORU.INI, COMET.DAT, LOCATION.CSV, line drawings) are never in here.
constexpr const char *kRestorableFiles[] = {"STARXYZ.DAT", "STARNAME.DAT", "SIZLINE.DAT", "SIZNAME.DAT",
                                            "WAKU.DAT",    "SEIUN.DAT",    "MILKY.DAT"};

bool restorable(const fs::path &name)
{
    for (const char *file : kRestorableFiles) {
        if (name == file)
            return true;
    }
    return false;
}

std::optional<std::string> readAll(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return bytes.str();
}

}  // namespace

std::string checkExistingWorkDir(const fs::path &workDir)
{
    std::error_code ec;
    const fs::file_status status = fs::status(workDir, ec);
    if (!fs::exists(status))
        return "作業ディレクトリがありません: " + workDir.string();
    if (!fs::is_directory(status))
        return "作業ディレクトリではありません: " + workDir.string();
    return {};
}

WorkDirResult prepareWorkDir(const fs::path &workDir, const fs::path &dataDir)
{
    WorkDirResult result;
    std::error_code ec;
    fs::create_directories(workDir, ec);
    if (ec || !fs::is_directory(workDir, ec)) {
        result.error = "作業ディレクトリを作成できません: " + workDir.string();
        return result;
    }
    if (!dataDir.empty()) {
        for (const fs::directory_entry &entry : fs::directory_iterator(dataDir, ec)) {
            if (!entry.is_regular_file(ec))
                continue;
            const fs::path name = entry.path().filename();
            const fs::path target = workDir / name;
            if (fs::exists(target, ec)) {
                std::error_code sizeError;
                const std::uintmax_t have = fs::file_size(target, sizeError);
                if (!restorable(name) || sizeError || have == entry.file_size(sizeError))
                    continue;
                result.restored.push_back(name.string() + " (" + std::to_string(have) + " bytes)");
            }
            // Each copy goes through a temporary file and a rename, so a
            // full disk leaves either the whole file or none of it.
            const std::optional<std::string> bytes = readAll(entry.path());
            std::string why;
            if (!bytes || !replaceFileContents(target, *bytes, &why)) {
                result.error = "データファイルをコピーできません: " + target.string() + (why.empty() ? "" : " (" + why + ")");
                return result;
            }
            result.copied.push_back(name.string());
        }
    }
    result.ok = true;
    return result;
}

}  // namespace nocturva
