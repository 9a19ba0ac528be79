#include "common/RegularFile.h"

#include <system_error>

#include <sys/vfs.h>

namespace fs = std::filesystem;

namespace nocturva {
namespace {

// File systems whose "regular" files are kernel interfaces: reading one may
// wait for ever (/proc/kmsg) and writing one is no saving.
bool onKernelFileSystem(const fs::path &path)
{
    constexpr long kProc = 0x9fa0, kSys = 0x62656572, kDebug = 0x64626720, kTrace = 0x74726163,
                   kSecurity = 0x73636673, kCgroup = 0x27e0eb, kCgroup2 = 0x63677270;
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0)
        return false;
    const long type = static_cast<long>(info.f_type);
    return type == kProc || type == kSys || type == kDebug || type == kTrace || type == kSecurity
        || type == kCgroup || type == kCgroup2;
}

}  // namespace

std::string regularFileProblem(const fs::path &path, FileUse use)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    const std::string name = path.string();
    if (fs::exists(status)) {
        if (fs::is_regular_file(status) && onKernelFileSystem(path))
            return name + " はシステムの特殊なファイルです。通常のファイルを選んでください。";
        if (fs::is_regular_file(status))
            return {};
        if (fs::is_directory(status))
            return name + " はフォルダです。ファイルを選んでください。";
        return name + " は通常のファイルではありません（デバイスやパイプなど）。通常のファイルを選んでください。";
    }
    if (use == FileUse::Open)
        return name + " が見つかりません。";
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec))
        return parent.string() + " はフォルダではありません。";
    if (onKernelFileSystem(parent))
        return parent.string() + " はシステムの特殊なフォルダです。ここには保存できません。";
    return {};
}

}  // namespace nocturva
