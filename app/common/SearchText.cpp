#include "common/SearchText.h"

#include <array>

namespace nocturva {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Full-width katakana of the half-width forms U+FF66 (ｦ) to U+FF9D (ﾝ).
constexpr std::u32string_view kHalfWidthKatakana =
    U"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン";
static_assert(kHalfWidthKatakana.size() == 0xFF9D - 0xFF66 + 1);

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r';
}

// The middle dot between the parts of a name ("リギル・ケンタウルス") and
// its half-width and Latin forms.
bool isNameDot(char32_t c)
{
    return c == U'・' || c == U'･' || c == U'·';
}

// A voiced (ﾞ) or semi-voiced (ﾟ) mark on a full-width katakana, 0 when
// the pair has no combined form.
char32_t withSoundMark(char32_t kana, char32_t mark)
{
    const bool kaToChi = kana >= U'カ' && kana <= U'チ' && (kana - U'カ') % 2 == 0;
    const bool tsuToTo = kana == U'ツ' || kana == U'テ' || kana == U'ト';
    const bool haToHo = kana >= U'ハ' && kana <= U'ホ' && (kana - U'ハ') % 3 == 0;
    if (mark == 0xFF9E) {
        if (kana == U'ウ')
            return U'ヴ';
        if (kaToChi || tsuToTo || haToHo)
            return kana + 1;
    } else if (mark == 0xFF9F && haToHo) {
        return kana + 2;
    }
    return 0;
}

}  // namespace

std::u32string decodeUtf8(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out.push_back(kReplacement);  // a sequence cut off at the end
            break;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

char32_t foldSearchChar(char32_t c)
{
    if (c == 0x3000)
        return U' ';
    if (c >= 0xFF01 && c <= 0xFF5E)
        c = c - 0xFF01 + 0x21;
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)  // Greek capitals
        return c + 0x20;
    if (c == 0x3C2)  // final sigma
        return 0x3C3;
    if (c >= 0x3041 && c <= 0x3096)  // hiragana
        return c + 0x60;
    if (c >= 0xFF66 && c <= 0xFF9D)
        return kHalfWidthKatakana[c - 0xFF66];
    return c;
}

std::u32string foldSearchText(std::string_view utf8, bool keepBlanks)
{
    const std::u32string text = decodeUtf8(utf8);
    std::u32string out;
    out.reserve(text.size());
    for (char32_t raw : text) {
        if ((raw == 0xFF9E || raw == 0xFF9F) && !out.empty()) {
            if (const char32_t combined = withSoundMark(out.back(), raw)) {
                out.back() = combined;
                continue;
            }
        }
        const char32_t c = foldSearchChar(raw);
        if (isBlank(c)) {
            if (keepBlanks && !out.empty() && out.back() != U' ')
                out.push_back(U' ');
            continue;
        }
        if (isNameDot(c)) {
            if (keepBlanks && !out.empty() && out.back() != U' ')
                out.push_back(U' ');
            continue;
        }
        out.push_back(c);
    }
    if (keepBlanks && !out.empty() && out.back() == U' ')
        out.pop_back();
    return out;
}

bool narrowingMatches(std::string_view entryUtf8, std::string_view typedUtf8, bool keepBlanks)
{
    const std::u32string typed = foldSearchText(typedUtf8, keepBlanks);
    if (typed.empty())
        return true;
    return foldSearchText(entryUtf8, keepBlanks).find(typed) != std::u32string::npos;
}

}  // namespace nocturva
