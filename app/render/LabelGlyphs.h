// Label texts shaped once and drawn as glyph runs.
//
// The same labels (star and constellation names, Bayer letters, grid scale
// texts, nebula names) come back frame after frame in the same few fonts.
// QPainter::drawText and QFontMetrics::horizontalAdvance shape a text again
// at every call, which is most of a frame's time once many labels are on.
// Here a text is shaped once per font and drawing surface; later frames look
// it up without allocating and hand its glyphs straight to the painter,
// which puts the same pixels on the picture as drawText would.
//
// The cache is bounded: past kMaxTexts texts or kMaxFonts fonts it starts
// afresh. A font is told apart by its whole description and the surface's
// resolution, so a change of font or surface never reuses another's glyphs.
// Drawing happens on the user-interface thread only.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QStringView>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;

namespace nocturva {

class LabelGlyphs {
public:
    static constexpr std::size_t kMaxTexts = 16384;
    static constexpr std::size_t kMaxFonts = 32;

    // The cache of the user-interface thread, kept for the program's life.
    static LabelGlyphs &shared();

    // The ascent of the painter's font, as QFontMetrics gives it.
    int ascent(QPainter &painter);
    // The width of text in the painter's font, as
    // QFontMetrics::horizontalAdvance gives it.
    int width(QPainter &painter, QStringView text);
    // Draws text with the left end of its baseline at (x, y), as
    // QPainter::drawText(x, y, text) does.
    void draw(QPainter &painter, int x, int y, QStringView text);

    // Off: every call goes to QFontMetrics and QPainter::drawText, as before
    // the cache; the tests compare the two.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    void clear();
    std::size_t textCount() const { return entries_.size(); }
    std::size_t fontCount() const { return fonts_.size(); }

private:
    struct Font {
        QFont font;
        int dpiX = 0;
        int dpiY = 0;
        int ascent = 0;
    };
    struct Entry {
        QList<QGlyphRun> runs;  // positions relative to the left end of the baseline
        int width = 0;
    };
    struct Key {
        int font;
        std::u16string text;
    };
    struct KeyView {
        int font;
        std::u16string_view text;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView &k) const noexcept;
        std::size_t operator()(const Key &k) const noexcept { return (*this)(KeyView{k.font, k.text}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView view(const Key &k) { return {k.font, k.text}; }
        static KeyView view(const KeyView &k) { return k; }
        template <typename A, typename B>
        bool operator()(const A &a, const B &b) const
        {
            return view(a).font == view(b).font && view(a).text == view(b).text;
        }
    };

    // The painter's font as an index into fonts_, or -1 when the painter
    // draws on a surface whose text is not pixels (a printer, a PDF: there
    // the text must stay text) or is scaled or turned.
    int fontOf(QPainter &painter);
    const Entry &entry(QPainter &painter, int font, QStringView text);

    bool enabled_ = true;
    std::vector<Font> fonts_;
    int lastFont_ = -1;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
};

}  // namespace nocturva
