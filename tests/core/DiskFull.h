// A 64 KiB file system of the test's own, where the test may mount one (it
// needs root); tests skip the full-disk variant where it cannot.
#pragma once

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace nocturva::test {

class DiskFull {
public:
    DiskFull()
    {
        path_ = std::filesystem::temp_directory_path() / ("nocturva-full-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~DiskFull()
    {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DiskFull(const DiskFull &) = delete;
    DiskFull &operator=(const DiskFull &) = delete;

    bool mounted() const { return mounted_; }

    // Makes the file system larger, as a user who freed space would.
    bool grow(const char *size = "size=4m") const
    {
        return mounted_ && ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT, size) == 0;
    }
    const std::filesystem::path &path() const { return path_; }

    // Takes every free byte, leaving "filler" behind; returns its size.
    std::uintmax_t fill(const std::string &name = "filler") const
    {
        std::ofstream out(path_ / name, std::ios::binary);
        const std::string block(512, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
        out.close();
        // Bytes buffered when the disk filled up are lost; top up by single bytes.
        for (;;) {
            std::ofstream one(path_ / name, std::ios::binary | std::ios::app);
            if (!(one.put('f') && one.flush()))
                break;
        }
        std::error_code ec;
        return std::filesystem::file_size(path_ / name, ec);
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

}  // namespace nocturva::test
