// Text as a person types it into a search field: the same name may come in
// upper or lower case, in full-width or half-width Latin letters, in
// hiragana or katakana, with or without blanks and middle dots. Folding both
// sides to one form lets "べてる", "ベテル" and "ﾍﾞﾃﾙ" find the same star.
#pragma once

#include <string>
#include <string_view>

namespace nocturva {

// UTF-8 text as code points; invalid bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

// The folded form of one code point: full-width ASCII and the ideographic
// space as plain ASCII, Latin and Greek capitals as small letters, hiragana
// as katakana, the final sigma as sigma.
char32_t foldSearchChar(char32_t c);

// The folded text, half-width katakana (with their sound marks) made
// full-width. Blanks and middle dots are dropped when keepBlanks is false;
// otherwise every run of blanks becomes one ASCII blank and the ends are
// trimmed.
std::u32string foldSearchText(std::string_view utf8, bool keepBlanks = false);

// Whether an entry of a list is kept while the user types `typed`: the
// folded typed text occurs somewhere in the folded entry. Empty text keeps
// every entry. With keepBlanks the words stay apart (for lists of names,
// where "uma" must not be found across "Triangulum Australe").
bool narrowingMatches(std::string_view entryUtf8, std::string_view typedUtf8, bool keepBlanks = false);

}  // namespace nocturva
