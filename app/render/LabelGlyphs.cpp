#include "render/LabelGlyphs.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <functional>

namespace nocturva {

LabelGlyphs &LabelGlyphs::shared()
{
    // Never destroyed: its fonts and glyphs must not outlive the
    // application object's font machinery at exit.
    static LabelGlyphs *const cache = new LabelGlyphs;
    return *cache;
}

std::size_t LabelGlyphs::Hash::operator()(const KeyView &k) const noexcept
{
    return std::hash<std::u16string_view>()(k.text) * 31u + static_cast<std::size_t>(k.font);
}

void LabelGlyphs::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

void LabelGlyphs::clear()
{
    entries_.clear();
    fonts_.clear();
    lastFont_ = -1;
}

int LabelGlyphs::fontOf(QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    // A scaled or turned painter (a preview page) draws text as shapes:
    // left to drawText.
    if (!enabled_ || !engine || engine->type() != QPaintEngine::Raster ||
        painter.worldTransform().type() > QTransform::TxTranslate)
        return -1;
    const QPaintDevice *device = painter.device();
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    const QFont &font = painter.font();
    const auto same = [&](const Font &f) { return f.dpiX == dpiX && f.dpiY == dpiY && f.font == font; };
    if (lastFont_ >= 0 && same(fonts_[static_cast<std::size_t>(lastFont_)]))
        return lastFont_;
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (same(fonts_[i])) {
            lastFont_ = static_cast<int>(i);
            return lastFont_;
        }
    }
    if (fonts_.size() >= kMaxFonts)
        clear();
    fonts_.push_back(Font{font, dpiX, dpiY, painter.fontMetrics().ascent()});
    lastFont_ = static_cast<int>(fonts_.size() - 1);
    return lastFont_;
}

const LabelGlyphs::Entry &LabelGlyphs::entry(QPainter &painter, int font, QStringView text)
{
    const std::u16string_view chars(text.utf16(), static_cast<std::size_t>(text.size()));
    if (const auto found = entries_.find(KeyView{font, chars}); found != entries_.end())
        return found->second;
    if (entries_.size() >= kMaxTexts) {
        // Start afresh, keeping the fonts: the indices stay valid.
        entries_.clear();
    }

    // Shaped as drawText shapes it: one unwrapped line in the painter's font
    // and direction on the painter's surface.
    const QString string = text.toString();
    QTextLayout layout(string, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    Entry e;
    e.width = painter.fontMetrics().horizontalAdvance(string);
    if (line.isValid()) {
        // Glyph positions from the line's top-left to the baseline's left end.
        const QPointF baseline(0, line.ascent());
        e.runs = line.glyphRuns();
        for (QGlyphRun &run : e.runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &p : positions)
                p -= baseline;
            run.setPositions(positions);
        }
    }
    return entries_.emplace(Key{font, std::u16string(chars)}, std::move(e)).first->second;
}

namespace {

// The characters of a view as a QString, without copying them; valid while
// the view's characters are.
QString rawString(QStringView text)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(text.utf16()), text.size());
}

}  // namespace

int LabelGlyphs::ascent(QPainter &painter)
{
    const int font = fontOf(painter);
    return font < 0 ? painter.fontMetrics().ascent() : fonts_[static_cast<std::size_t>(font)].ascent;
}

int LabelGlyphs::width(QPainter &painter, QStringView text)
{
    const int font = fontOf(painter);
    if (font < 0)
        return painter.fontMetrics().horizontalAdvance(rawString(text));
    return entry(painter, font, text).width;
}

void LabelGlyphs::draw(QPainter &painter, int x, int y, QStringView text)
{
    if (text.isEmpty())
        return;
    const int font = fontOf(painter);
    if (font < 0) {
        painter.drawText(x, y, rawString(text));
        return;
    }
    const QPointF origin(x, y);
    for (const QGlyphRun &run : entry(painter, font, text).runs)
        painter.drawGlyphRun(origin, run);
}

}  // namespace nocturva
