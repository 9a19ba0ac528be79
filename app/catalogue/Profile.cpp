#include "catalogue/Profile.h"

#include "catalogue/IniDocument.h"
#include "common/Cp932.h"
#include "common/DecimalText.h"
#include "common/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace nocturva {
namespace {

// Values longer than this are cut, at a character boundary.
constexpr std::size_t kMaxValueBytes = 254;

// A time stamp this close to the moment of reading may be shared by a later
// version of the file: time stamps are as coarse as a clock tick here and
// two seconds on some file systems.
constexpr long long kRacyNs = 3'000'000'000LL;

long long nanoseconds(const timespec &t)
{
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

long long nowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// The bytes of a regular file; a missing, unreadable or special file (a
// FIFO would block the reader for ever) reads as empty.
bool readRegularFile(const fs::path &file, struct stat *info, std::string *bytes)
{
    bytes->clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ::stat(file.c_str(), info) == 0;
    bool ok = ::fstat(fd, info) == 0 && S_ISREG(info->st_mode);
    if (ok) {
        bytes->resize(static_cast<std::size_t>(info->st_size));
        std::size_t got = 0;
        for (;;) {
            if (got == bytes->size())
                bytes->resize(bytes->size() + 4096);  // the file grew
            const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        bytes->resize(ok ? got : 0);
    }
    ::close(fd);
    return true;
}

Profile::WriteFailureHandler &failureHandler()
{
    static Profile::WriteFailureHandler handler;
    return handler;
}

}  // namespace

Profile::Profile(fs::path file) : file_(std::move(file)) {}

Profile::~Profile() = default;

IniDocument &Profile::current() const
{
    struct stat info {};
    const auto stampOf = [&info](bool exists) {
        FileStamp stamp;
        if (exists) {
            stamp = {true,
                     static_cast<unsigned long long>(info.st_dev),
                     static_cast<unsigned long long>(info.st_ino),
                     static_cast<long long>(info.st_size),
                     nanoseconds(info.st_mtim),
                     nanoseconds(info.st_ctim)};
        }
        return stamp;
    };
    if (cached_ && !cachedRacy_ && stampOf(::stat(file_.c_str(), &info) == 0) == cachedStamp_)
        return *cached_;

    std::string bytes;
    const bool exists = readRegularFile(file_, &info, &bytes);
    if (!cached_ || bytes != cachedBytes_) {
        cached_ = std::make_unique<IniDocument>(bytes);
        cachedBytes_ = std::move(bytes);
    }
    cachedStamp_ = stampOf(exists);
    cachedRacy_ = exists && nowNs() - std::max(cachedStamp_.mtimeNs, cachedStamp_.ctimeNs) < kRacyNs;
    return *cached_;
}

std::optional<std::string> Profile::readValue(std::string_view key) const
{
    std::optional<std::string> value = pending_ ? pending_->value(section_, key) : current().value(section_, key);
    if (value) {
        value->resize(cp932PrefixLength(*value, kMaxValueBytes));
        *value = cp932ToUtf8(*value);
    }
    return value;
}

std::string Profile::readText(std::string_view key, std::string_view defaultValue) const
{
    std::optional<std::string> value = readValue(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int Profile::readInt(std::string_view key, int defaultValue) const
{
    const std::optional<std::string> value = readValue(key);
    return value ? decimalInt(*value) : defaultValue;
}

bool Profile::hasKey(std::string_view key) const
{
    if (pending_)
        return pending_->value(section_, key).has_value();
    return current().value(section_, key).has_value();
}

bool Profile::write(std::string_view key, const std::string &rawValue)
{
    // A value is one line: a line break in it would start a line of its own
    // and could pose as another key or section.
    std::string cp932Value = rawValue;
    for (char &c : cp932Value) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    // Reading drops blanks around a value and one pair of quotes around it;
    // a value that has either is quoted, so that it reads back as written.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool quoted = cp932Value.size() >= 2 && (cp932Value.front() == '"' || cp932Value.front() == '\'')
                        && cp932Value.back() == cp932Value.front();
    if (!cp932Value.empty() && (blank(cp932Value.front()) || blank(cp932Value.back()) || quoted))
        cp932Value = '"' + cp932Value + '"';
    if (pending_) {
        pendingChanged_ = pending_->setValue(section_, key, cp932Value) || pendingChanged_;
        return true;
    }
    IniDocument &doc = current();
    if (!doc.setValue(section_, key, cp932Value) && cachedStamp_.exists)
        return true;  // the file already says so
    std::string bytes = doc.bytes();
    if (!replace(bytes)) {
        cached_.reset();  // the old file stays, and is read again
        return false;
    }
    cachedBytes_ = std::move(bytes);
    cachedRacy_ = true;  // the new file is compared once before it is trusted
    return true;
}

bool Profile::replace(const std::string &bytes)
{
    std::string why;
    if (replaceFileContents(file_, bytes, &why)) {
        lastWriteError_.clear();
        return true;
    }
    lastWriteError_ = why;
    if (failureHandler())
        failureHandler()(file_, why);
    return false;
}

void Profile::setWriteFailureHandler(WriteFailureHandler handler)
{
    failureHandler() = std::move(handler);
}

bool Profile::writeInt(std::string_view key, int value)
{
    return write(key, intText(value));
}

bool Profile::writeReal(std::string_view key, double value)
{
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return write(key, text);
}

bool Profile::writeText(std::string_view key, std::string_view text)
{
    return write(key, utf8ToCp932(text));
}

void Profile::beginUpdate()
{
    pending_ = std::make_unique<IniDocument>(current());
    pendingChanged_ = false;
}

bool Profile::commit()
{
    if (!pending_)
        return true;
    std::unique_ptr<IniDocument> doc = std::move(pending_);
    if (!pendingChanged_ && fs::exists(file_))
        return true;
    std::string bytes = doc->bytes();
    if (!replace(bytes))
        return false;  // the file, and so the kept document, are as they were
    cached_ = std::move(doc);
    cachedBytes_ = std::move(bytes);
    cachedRacy_ = true;
    return true;
}

}  // namespace nocturva
