#include "catalogue/Profile.h"

#include "catalogue/IniDocument.h"
#include "common/Cp932.h"
#include "common/DecimalText.h"
#include "common/FileReplace.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace nocturva {
namespace {

// Values longer than this are cut, at a character boundary.
constexpr std::size_t kMaxValueBytes = 254;

std::string readFileBytes(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

Profile::WriteFailureHandler &failureHandler()
{
    static Profile::WriteFailureHandler handler;
    return handler;
}

}  // namespace

Profile::Profile(fs::path file) : file_(std::move(file)) {}

Profile::~Profile() = default;

std::unique_ptr<IniDocument> Profile::load() const
{
    return std::make_unique<IniDocument>(readFileBytes(file_));
}

std::string Profile::readText(std::string_view key, std::string_view defaultValue) const
{
    std::optional<std::string> value;
    if (pending_) {
        value = pending_->value(section_, key);
    } else {
        value = load()->value(section_, key);
    }
    if (!value)
        return std::string(defaultValue);
    value->resize(cp932PrefixLength(*value, kMaxValueBytes));
    return cp932ToUtf8(*value);
}

int Profile::readInt(std::string_view key, int defaultValue) const
{
    if (!hasKey(key))
        return defaultValue;
    return decimalInt(readText(key, ""));
}

bool Profile::hasKey(std::string_view key) const
{
    if (pending_)
        return pending_->value(section_, key).has_value();
    return load()->value(section_, key).has_value();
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
    std::unique_ptr<IniDocument> doc = load();
    if (!doc->setValue(section_, key, cp932Value) && fs::exists(file_))
        return true;  // the file already says so
    return replace(doc->bytes());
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
    pending_ = load();
    pendingChanged_ = false;
}

bool Profile::commit()
{
    if (!pending_)
        return true;
    std::unique_ptr<IniDocument> doc = std::move(pending_);
    if (!pendingChanged_ && fs::exists(file_))
        return true;
    return replace(doc->bytes());
}

}  // namespace nocturva
