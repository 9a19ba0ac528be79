// Profile: reading and writing one INI settings file (VORU.INI).
//
// The file is CP932 text: "[section]" lines followed by "key=value" lines.
// Section and key names match without regard to ASCII case. Reading never
// fails: a missing file, section or key yields the default. Writing replaces
// the value of one key (or adds the key, and its section, when absent) and
// leaves every other byte of the file as it was. The new file is written
// beside the old one and renamed over it, so a failed write leaves the old
// file whole.
//
// The parsed file is kept between calls and used again while the file on
// disk is the one it was parsed from (same identity and time stamp; a file
// changed within the last few seconds, where a time stamp may not yet tell
// two versions apart, is compared byte for byte). A change made by another
// program or another Profile is therefore seen by the next read, and the
// many reads of a start-up parse the file once.
//
// Names and texts cross this interface as UTF-8.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nocturva {

class IniDocument;

class Profile {
public:
    explicit Profile(std::filesystem::path file);
    ~Profile();
    Profile(const Profile &) = delete;
    Profile &operator=(const Profile &) = delete;

    const std::filesystem::path &file() const { return file_; }

    void setSection(std::string_view section) { section_ = section; }
    const std::string &section() const { return section_; }

    // The leading signed decimal number of the value, 0 when there is none;
    // defaultValue when the key is absent.
    int readInt(std::string_view key, int defaultValue) const;
    // The value as it stands (at most 254 bytes of it); defaultValue when the
    // key is absent.
    std::string readText(std::string_view key, std::string_view defaultValue) const;
    // Whether the key is present in the current section.
    bool hasKey(std::string_view key) const;

    // Each returns false when the file could not be written; the file on
    // disk is then unchanged.
    bool writeInt(std::string_view key, int value);
    bool writeReal(std::string_view key, double value);  // "%f"
    bool writeText(std::string_view key, std::string_view text);

    // Between beginUpdate and commit, writes collect in memory and reach the
    // file in one replacement at commit. Returns false when it failed.
    void beginUpdate();
    bool commit();

    // The system's reason (errno text) for this profile's last failed
    // write; empty after a write that succeeded.
    const std::string &lastWriteError() const { return lastWriteError_; }

    // Called on every failed write of any Profile with the file and the
    // reason, so that the program can tell the user. Empty: nobody is told.
    using WriteFailureHandler = std::function<void(const std::filesystem::path &, const std::string &why)>;
    static void setWriteFailureHandler(WriteFailureHandler handler);

private:
    // Identity and time stamps of the file a document was parsed from.
    struct FileStamp {
        bool exists = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, mtimeNs = 0, ctimeNs = 0;
        bool operator==(const FileStamp &) const = default;
    };

    bool replace(const std::string &bytes);
    // The value of key in the current section as UTF-8, cut to its length
    // limit; nullopt when absent.
    std::optional<std::string> readValue(std::string_view key) const;
    // The document of the file as it is now on disk.
    IniDocument &current() const;
    bool write(std::string_view key, const std::string &cp932Value);

    std::filesystem::path file_;
    std::string section_;
    mutable std::unique_ptr<IniDocument> cached_;  // the file as last read or written
    mutable std::string cachedBytes_;               // the bytes it was parsed from
    mutable FileStamp cachedStamp_;
    // Whether the stamp alone may not tell a later version from this one:
    // the file was changed too shortly before it was read.
    mutable bool cachedRacy_ = true;
    std::unique_ptr<IniDocument> pending_;  // set between beginUpdate and commit
    bool pendingChanged_ = false;
    std::string lastWriteError_;
};

}  // namespace nocturva
