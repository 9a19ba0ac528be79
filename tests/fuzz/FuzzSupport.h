// Shared pieces of the fuzz harnesses: a scratch directory that lives as
// long as the process, and a check that stops the run with a message when
// a property does not hold (the sanitizers and libFuzzer turn the abort
// into a finding with the input saved).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace nocturva::fuzz {

#define FUZZ_CHECK(condition)                                                                \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, \
                         #condition);                                                        \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

// A directory of the process's own (in /dev/shm, else the system's temporary
// directory), removed when the process ends normally.
class ScratchDir {
public:
    ScratchDir()
    {
        // In memory where the system has it: the writers flush every file
        // and directory they replace, which costs a disk tens of milliseconds.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
        path_ = base / ("nocturva-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path &path() const { return path_; }

    void write(const std::string &name, std::string_view bytes) const
    {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                              static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

inline std::string_view bytesOf(const uint8_t *data, size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

}  // namespace nocturva::fuzz
