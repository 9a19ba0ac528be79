/*
 * Prepares what every frame reuses and provides small drawing helpers. The constructor registers
 * font substitutions, builds the deep-sky and comet bitmaps, and fills the Greek letter strings.
 * prepare converts the catalogue's CP932 texts once per load into vectors indexed like the
 * catalogue records. font caches one QFont per pixel height. The free helpers fill whole pictures,
 * place text by its top-left corner, size print fonts and map a star's class and position to a
 * palette index.
 */
#include "render/SkyScene.h"

#include "catalogue/Catalogue.h"
#include "common/Cp932.h"
#include "render/LabelGlyphs.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nocturva {
namespace {

// The face every label uses. IPAPGothic stands in for it (and IPAGothic for
// the fixed-pitch face of the status bar).
const QString kLabelFace = QStringLiteral("ＭＳ Ｐゴシック");

// Goes through UTF-8, because that is what QString::fromStdString reads.
QString fromCp932(std::string_view bytes)
{
    return QString::fromStdString(cp932ToUtf8(bytes));
}

// An 8 x 8 (or 7 x 7) symbol from rows of '#' (white), '.' (black) and the
// letters of a small colour key.
QImage symbolFromRows(const std::array<const char *, 8> &rows, int size,
                      QRgb (*colorOf)(char) = nullptr)
{
    // Opaque black is the background, and every '.' leaves it. Any other character is painted
    // white, or in the colour the key function returns. Each row must hold at least `size`
    // characters.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(0xFF000000u);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][x];
            if (c == '.')
                continue;
            image.setPixel(x, y, colorOf ? colorOf(c) : 0xFFFFFFFFu);
        }
    }
    return image;
}

}  // namespace

RenderResources::RenderResources()
{
    // Substitutions are registered before any font is built, so each QFont that font() creates
    // resolves to the substitute faces.
    QFont::insertSubstitution(kLabelFace, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));

    // Open cluster, globular cluster, planetary nebula, bright nebula, galaxy.
    const std::array<std::array<const char *, 8>, 5> deepSky = {{
        {"...#....", "........", "........", "#..#..#.", "........", "........", "...#....", "........"},
        {"...#....", "#.....#.", "........", "...#....", "........", "#.....#.", "...#....", "........"},
        {"..####..", ".#....#.", "#..##..#", "#.#..#.#", "#.#..#.#", "#..##..#", ".#....#.", "..####.."},
        {".#......", "#..#..#.", "..#..#..", ".#..#..Y", "...#..#.", "..#..#..", ".#..#..#", "......#."},
        {"........", "..####..", ".#....#.", "#......#", "#......#", ".#....#.", "..####..", "........"},
    }};
    for (std::size_t i = 0; i < deepSky.size(); ++i) {
        // In the deep-sky rows only 'Y' is yellow, and every other non-dot character is white.
        deepSkySymbols_[i] = symbolFromRows(deepSky[i], 8, [](char c) -> QRgb {
            return c == 'Y' ? 0xFFFFFF00u : 0xFFFFFFFFu;
        });
    }
    // With size 7, the empty eighth row is never read. Characters other than 'a' and 'b' fall
    // through to white.
    cometSymbol_ = symbolFromRows({".a.a.a.", "a.aaa.a", ".aabaa.", "aabcbaa", ".aabaa.", "a.aaa.a", ".a.a.a.", ""}, 7,
                                  [](char c) -> QRgb {
                                      switch (c) {
                                      case 'a': return 0xFF008080u;
                                      case 'b': return 0xFF00FFFFu;
                                      default: return 0xFFFFFFFFu;
                                      }
                                  });

    static const char16_t *const kGreek = u"αβγδεζηθικλμνξοπρστυφχψω";
    // Entry 0 stays empty. Entry i holds the i-th Greek lowercase letter followed by a space, so a
    // Bayer index of 1..24 selects its letter directly.
    for (int i = 1; i <= 24; ++i)
        bayerLetters[static_cast<std::size_t>(i)] = QString(QChar(kGreek[i - 1])) + QLatin1Char(' ');
}

void RenderResources::prepare(const Catalogue &catalogue)
{
    // Every vector is cleared before it is refilled, so calling prepare again after loading
    // another catalogue replaces the texts rather than appending to them. Index i of each vector
    // matches record i of its catalogue list.
    constellationJapanese.clear();
    constellationLatin.clear();
    constellationAbbreviation.clear();
    for (const ConstellationRecord &c : catalogue.constellations()) {
        constellationJapanese.push_back(fromCp932(fieldText(c.japaneseName)));
        constellationLatin.push_back(fromCp932(fieldText(c.latinName)));
        constellationAbbreviation.push_back(fromCp932(fieldText(c.abbreviation)));
    }
    starNames.clear();
    for (const StarNameRecord &n : catalogue.starNames())
        starNames.push_back(fromCp932(fieldText(n.name)));
    deepSkyNgc.clear();
    deepSkyCommon.clear();
    for (const DeepSkyRecord &d : catalogue.deepSky()) {
        deepSkyNgc.push_back(fromCp932(fieldText(d.ngcName)));
        deepSkyCommon.push_back(fromCp932(fieldText(d.commonName)));
    }
    solarBodyNames.clear();
    for (const SolarBodyRecord &b : catalogue.solarBodies())
        solarBodyNames.push_back(fromCp932(fieldText(b.name)));
}

QFont RenderResources::font(int pixelHeight) const
{
    // A font made once per height keeps its resolved glyph engine, so that
    // drawing a label does not look the face up again.
    pixelHeight = std::max(pixelHeight, 1);
    // A linear search over the few heights in use. Heights of 0 or below were clamped to 1 above,
    // so they all share one entry.
    for (const auto &[height, font] : fonts_) {
        if (height == pixelHeight)
            return font;
    }
    QFont f(kLabelFace);
    f.setPixelSize(pixelHeight);
    f.setWeight(QFont::Normal);
    fonts_.emplace_back(pixelHeight, f);
    return f;
}

void fillPicture(QImage &image, QRgb color)
{
#if defined(__SSE2__)
    // Streaming stores pay off only once the picture is larger than the
    // caches near the core; smaller ones stay with QImage's own fill.
    constexpr qsizetype kStreamingBytes = qsizetype(4) << 20;
    // Only a 32-bit picture of at least 4 MiB takes the streaming path. For example, 1024 × 1024
    // RGB32 is exactly 4 MiB and streams, while 1023 × 1024 falls through to QImage::fill.
    if (image.depth() == 32 && image.sizeInBytes() >= kStreamingBytes) {
        uchar *const bits = image.bits();
        const qsizetype bytes = image.sizeInBytes();  // rows of 32-bit pixels, no padding
        auto *p = reinterpret_cast<std::uint32_t *>(bits);
        auto *const end = reinterpret_cast<std::uint32_t *>(bits + bytes);
        // The 128-bit streaming store needs a 16-byte aligned address, so single pixels are
        // written until p reaches one.
        while (p != end && (reinterpret_cast<std::uintptr_t>(p) & 15u) != 0)
            *p++ = color;
        const __m128i four = _mm_set1_epi32(static_cast<int>(color));
        // Each pass writes 16 pixels (64 bytes) in four stores. The remaining fewer-than-16 pixels
        // are finished one by one below.
        for (; end - p >= 16; p += 16) {
            _mm_stream_si128(reinterpret_cast<__m128i *>(p), four);
            _mm_stream_si128(reinterpret_cast<__m128i *>(p + 4), four);
            _mm_stream_si128(reinterpret_cast<__m128i *>(p + 8), four);
            _mm_stream_si128(reinterpret_cast<__m128i *>(p + 12), four);
        }
        while (p != end)
            *p++ = color;
        // Streaming stores are weakly ordered. The fence makes them complete before the painter's
        // later writes to the same picture.
        _mm_sfence();
        return;
    }
#endif
    image.fill(color);
}

void drawTextTopLeft(QPainter &painter, int x, int y, const QString &text)
{
    LabelGlyphs &glyphs = LabelGlyphs::shared();
    // draw receives y moved down by the ascent, so the glyphs' baseline sits one ascent below the
    // requested top.
    glyphs.draw(painter, x, y + glyphs.ascent(painter), text);
}

int printFontHeight(int screenHeight, int symbolUnit)
{
    // The height and unit are multiplied as ints before the scaling. For example, height 11 at u =
    // 2 gives 22 × 2/3 = 14.67, which truncates to 14.
    return static_cast<int>(std::trunc(screenHeight * symbolUnit * 0.6666666666666666));
}

int starColorIndex(int colorClass, int position)
{
    // Offsets from the class's brightest entry: 5 palette entries per level.
    static constexpr int kOffsets[16] = {0, 0, 0, 10, 5, 15, 10, 20, 15, 25, 20, 30, 25, 35, 25, 25};
    // position must be 0..15. For example, class 2 at position 5 gives 15 + 2 = 17, which is level
    // 3 in the yellow-white column.
    return kOffsets[position] + colorClass;
}

}  // namespace nocturva
