#include "common/Cp932.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include <iconv.h>

namespace nocturva {
namespace {

// One iconv conversion descriptor per direction and thread; glibc's CP932
// module maps the half-width katakana (ﾟ = 0xDF) and the NEC/IBM extensions.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts one piece; returns false when the input is not convertible.
    bool convert(std::string_view in, std::string &out)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char *src = const_cast<char *>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[256];
        while (srcLeft > 0) {
            char *dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, sizeof buffer - dstLeft);
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

Converter &toUtf8()
{
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

Converter &fromUtf8()
{
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

// The conversion of one character, as iconv gave it: iconv costs a call per
// character, and every text the program shows or stores passes through here,
// so each result is kept for the next time the same character comes.
struct Piece {
    static constexpr std::uint8_t kUnknown = 0, kFailed = 0xFF;
    std::uint8_t size = kUnknown;
    char bytes[4];
};

// Appends the conversion of one character through the cache entry piece;
// false when iconv could not convert it.
bool convertCached(Converter &conv, std::string_view in, Piece &piece, std::string &out)
{
    if (piece.size == Piece::kUnknown) {
        std::string converted;
        if (!conv.valid() || !conv.convert(in, converted) || converted.empty()) {
            piece.size = Piece::kFailed;
        } else if (converted.size() <= sizeof piece.bytes) {
            piece.size = static_cast<std::uint8_t>(converted.size());
            std::memcpy(piece.bytes, converted.data(), converted.size());
        } else {
            out += converted;  // too long to keep; never the case for one character
            return true;
        }
    }
    if (piece.size == Piece::kFailed)
        return false;
    out.append(piece.bytes, piece.size);
    return true;
}

// CP932 characters: single bytes by their value, double bytes by lead * 256
// + trail (leads start at 0x81, so the two never meet).
Piece &decodedPiece(std::string_view cp932Character)
{
    thread_local std::unique_ptr<std::array<Piece, 0x10000>> pieces = std::make_unique<std::array<Piece, 0x10000>>();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(cp932Character[i]); };
    const std::size_t key = cp932Character.size() == 1 ? byte(0) : byte(0) * 256u + byte(1);
    return (*pieces)[key];
}

// UTF-8 sequences of up to four bytes, by their bytes and length. Text that
// is not UTF-8 could fill the map without end, so it starts afresh when full.
Piece &encodedPiece(std::string_view utf8Character)
{
    constexpr std::size_t kMaxKept = 1 << 16;
    thread_local std::unordered_map<std::uint64_t, Piece> pieces;
    std::uint64_t key = utf8Character.size();
    for (const char c : utf8Character)
        key = key << 8 | static_cast<unsigned char>(c);
    if (pieces.size() >= kMaxKept && !pieces.contains(key))
        pieces.clear();
    return pieces[key];
}

std::size_t utf8SequenceLength(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    return 1;
}

}  // namespace

std::string cp932ToUtf8(std::string_view cp932)
{
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    Converter &conv = toUtf8();
    std::size_t i = 0;
    while (i < cp932.size()) {
        const auto c = static_cast<unsigned char>(cp932[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const std::size_t len = (isCp932LeadByte(c) && i + 1 < cp932.size()) ? 2 : 1;
        const std::string_view character = cp932.substr(i, len);
        if (!convertCached(conv, character, decodedPiece(character), out))
            out += "\xEF\xBF\xBD";
        i += len;
    }
    return out;
}

std::string utf8ToCp932(std::string_view utf8, bool *lossless)
{
    std::string out;
    out.reserve(utf8.size());
    bool allKept = true;
    Converter &conv = fromUtf8();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        std::size_t len = utf8SequenceLength(c);
        if (i + len > utf8.size())
            len = utf8.size() - i;
        const std::string_view character = utf8.substr(i, len);
        if (!convertCached(conv, character, encodedPiece(character), out)) {
            out.push_back('?');
            allKept = false;
        }
        i += len;
    }
    if (lossless)
        *lossless = allKept;
    return out;
}

std::size_t cp932PrefixLength(std::string_view cp932, std::size_t maxBytes)
{
    std::size_t i = 0;
    while (i < cp932.size()) {
        const std::size_t len = isCp932LeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
        if (i + len > maxBytes || i + len > cp932.size())
            break;
        i += len;
    }
    return i;
}

}  // namespace nocturva
