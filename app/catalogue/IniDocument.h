// The lines of an INI file as bytes, with look-up and in-place update of
// values. Lines that are not touched keep their exact bytes, terminators
// included.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nocturva {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view bytes);

    // Value bytes (CP932) of key in section, surrounding blanks and one pair
    // of matching quotes removed; nullopt when absent. Names are UTF-8.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Sets the value bytes of key; adds the key at the end of the section, or
    // a new section at the end of the file, when absent. Returns whether the
    // document changed.
    bool setValue(std::string_view section, std::string_view key, std::string_view cp932Value);

    std::string bytes() const;

private:
    struct Line {
        std::string text;        // without terminator
        std::string terminator;  // "\r\n", "\n", a bare "\r", or "" for a last line without one
        // What the text is, worked out once when the text is set: look-ups
        // then compare names only.
        enum class Kind : unsigned char { Blank, Other, Section, Key } kind = Kind::Blank;
        std::size_t nameStart = 0;  // the section or key name within text
        std::size_t nameLength = 0;

        Line() = default;
        Line(std::string text, std::string terminator);
        std::string_view name() const { return std::string_view(text).substr(nameStart, nameLength); }
        void classify();
    };
    // Position of a key line: index, or the index after which to insert.
    struct Found {
        bool sectionFound = false;
        std::size_t sectionLine = 0;
        std::optional<std::size_t> keyLine;
        std::size_t lastContentLine = 0;  // last non-blank line of the section
    };
    Found find(std::string_view section, std::string_view key) const;
    std::string newline() const;

    std::vector<Line> lines_;
};

// ASCII-case-insensitive comparison of UTF-8 names.
bool sameName(std::string_view a, std::string_view b);

}  // namespace nocturva
