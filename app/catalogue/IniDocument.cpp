#include "catalogue/IniDocument.h"

#include "common/Cp932.h"

#include <utility>

namespace nocturva {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares two CP932 names, folding the case of single-byte ASCII letters
// only: the second byte of a double-byte character is compared as it is.
bool sameCp932Name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (isCp932LeadByte(static_cast<unsigned char>(a[i]))) {
            if (a[i] != b[i] || (i + 1 < a.size() && a[i + 1] != b[i + 1]))
                return false;
            ++i;
            continue;
        }
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

// The section name of a "[name]" line, if it is one.
std::optional<std::string_view> sectionName(std::string_view line)
{
    // A byte-order mark some editors put before the first line.
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(']');
    if (close != std::string_view::npos)
        line = line.substr(0, close);
    return trim(line);
}

// Key and value of a "key=value" line; nullopt for other lines.
struct KeyValue {
    std::string_view key;
    std::string_view value;
    std::size_t valueStart;  // offset of the value's first byte in the line
    std::size_t valueEnd;
};

std::optional<KeyValue> keyValue(std::string_view line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    KeyValue kv;
    kv.key = trim(line.substr(0, eq));
    if (kv.key.empty())
        return std::nullopt;
    std::size_t start = eq + 1;
    std::size_t end = line.size();
    while (start < end && isBlank(line[start]))
        ++start;
    while (end > start && isBlank(line[end - 1]))
        --end;
    kv.valueStart = start;
    kv.valueEnd = end;
    kv.value = line.substr(start, end - start);
    return kv;
}

}  // namespace

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

IniDocument::Line::Line(std::string text_, std::string terminator_)
    : text(std::move(text_)), terminator(std::move(terminator_))
{
    classify();
}

void IniDocument::Line::classify()
{
    const std::string_view view = text;
    const auto place = [&](Kind k, std::string_view name) {
        kind = k;
        nameStart = static_cast<std::size_t>(name.data() - view.data());
        nameLength = name.size();
    };
    if (const auto section = sectionName(view))
        place(Kind::Section, *section);
    else if (const auto kv = keyValue(view))
        place(Kind::Key, kv->key);
    else
        place(trim(view).empty() ? Kind::Blank : Kind::Other, view.substr(0, 0));
}

IniDocument::IniDocument(std::string_view bytes)
{
    // A line ends at LF, CRLF or a CR on its own: a file last saved by an
    // editor that writes bare CRs (or cut off between CR and LF) must not
    // hide its section names behind a stray CR, or the next write would add
    // a second section of the same name.
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        Line line;
        if (end == std::string_view::npos) {
            line.text = bytes.substr(pos);
            pos = bytes.size();
        } else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
            line.text = bytes.substr(pos, end - pos);
            line.terminator = "\r\n";
            pos = end + 2;
        } else {
            line.text = bytes.substr(pos, end - pos);
            line.terminator = bytes[end] == '\r' ? "\r" : "\n";
            pos = end + 1;
        }
        line.classify();
        lines_.push_back(std::move(line));
    }
}

IniDocument::Found IniDocument::find(std::string_view section, std::string_view key) const
{
    const std::string wantedSection = utf8ToCp932(section);
    const std::string wantedKey = utf8ToCp932(key);
    Found found;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line &line = lines_[i];
        if (line.kind == Line::Kind::Section) {
            if (inSection)
                break;  // the first section of that name is the one that counts
            if (sameCp932Name(line.name(), wantedSection)) {
                inSection = true;
                found.sectionFound = true;
                found.sectionLine = i;
                found.lastContentLine = i;
            }
            continue;
        }
        if (!inSection || line.kind == Line::Kind::Blank)
            continue;
        found.lastContentLine = i;
        if (!found.keyLine && line.kind == Line::Kind::Key && sameCp932Name(line.name(), wantedKey))
            found.keyLine = i;
    }
    return found;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    const Found found = find(section, key);
    if (!found.keyLine)
        return std::nullopt;
    std::string_view v = keyValue(lines_[*found.keyLine].text)->value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::string IniDocument::newline() const
{
    // Follow the file's own line ends; a new file, or one that only has bare
    // CRs, gets the CRLF that other readers of this file expect.
    for (const Line &line : lines_) {
        if (!line.terminator.empty() && line.terminator != "\r")
            return line.terminator;
    }
    return "\r\n";
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view cp932Value)
{
    const Found found = find(section, key);
    if (found.keyLine) {
        Line &line = lines_[*found.keyLine];
        const KeyValue kv = *keyValue(line.text);
        if (kv.value == cp932Value)
            return false;
        line.text = line.text.substr(0, kv.valueStart) + std::string(cp932Value) + line.text.substr(kv.valueEnd);
        line.classify();
        return true;
    }
    const std::string nl = newline();
    const std::string entry = utf8ToCp932(key) + "=" + std::string(cp932Value);
    if (found.sectionFound) {
        Line &before = lines_[found.lastContentLine];
        if (before.terminator.empty())
            before.terminator = nl;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(found.lastContentLine) + 1, Line{entry, nl});
        return true;
    }
    if (!lines_.empty()) {
        if (lines_.back().terminator.empty())
            lines_.back().terminator = nl;
        if (!trim(lines_.back().text).empty())
            lines_.push_back(Line{"", nl});
    }
    lines_.push_back(Line{"[" + utf8ToCp932(section) + "]", nl});
    lines_.push_back(Line{entry, nl});
    return true;
}

std::string IniDocument::bytes() const
{
    std::string out;
    for (const Line &line : lines_) {
        out += line.text;
        out += line.terminator;
    }
    return out;
}

}  // namespace nocturva
