#include "common/WorkDir.h"

#include <cstdlib>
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
            const fs::path target = workDir / entry.path().filename();
            if (fs::exists(target, ec))
                continue;
            // copy_file with skip_existing never replaces a file that
            // appeared in the meantime.
            if (fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, ec))
                result.copied.push_back(entry.path().filename().string());
            if (ec) {
                result.error = "データファイルをコピーできません: " + target.string();
                return result;
            }
        }
    }
    result.ok = true;
    return result;
}

}  // namespace nocturva
