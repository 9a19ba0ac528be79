#include "render/LabelPlacer.h"

#include "render/LabelGlyphs.h"
#include "render/LineLayers.h"
#include "render/SkyScene.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>

namespace nocturva {
void LabelPlacer::begin(QRect bounds, int sideGap)
{
    bounds_ = bounds;
    sideGap_ = sideGap;
    labels_.clear();
    text_.clear();
    reserved_.clear();
    placed_.clear();
    ground_.clear();
    groundBox_ = QRect();
    bandCount_ = bounds.isEmpty() ? 0 : (bounds.height() + kBandHeight - 1) / kBandHeight;
    if (bands_.size() < static_cast<std::size_t>(bandCount_))
        bands_.resize(static_cast<std::size_t>(bandCount_));
    for (int i = 0; i < bandCount_; ++i)
        bands_[static_cast<std::size_t>(i)].clear();
}

void LabelPlacer::setGround(std::span<const QPoint> outline)
{
    ground_.assign(outline.begin(), outline.end());
    groundBox_ = QRect();
    if (ground_.empty())
        return;
    int left = ground_[0].x(), right = left, top = ground_[0].y(), bottom = top;
    for (const QPoint p : ground_) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    groundBox_ = QRect(QPoint(left, top), QPoint(right, bottom));
}

bool LabelPlacer::onGround(QPoint p) const
{
    // Even-odd crossings need an edge on each side of the point's row, and a
    // crossing right of it: nothing outside the outline's box is inside.
    return !ground_.empty() && groundBox_.contains(p) && insideOutline(ground_, p);
}

std::pair<int, int> LabelPlacer::bandsOf(const QRect &rect) const
{
    const int first = std::max(0, (rect.top() - bounds_.top()) / kBandHeight);
    const int last = std::min(bandCount_ - 1, (rect.bottom() - bounds_.top()) / kBandHeight);
    return {first, last};
}

void LabelPlacer::reserve(QRect area)
{
    reserved_.push_back(area);
}

void LabelPlacer::add(LabelRank rank, int order, QPoint object, int objectRadius, QPoint at, QStringView text,
                      int fontPixelHeight, QRgb color, bool smooth)
{
    if (text.isEmpty())
        return;
    const int start = static_cast<int>(text_.size());
    text_.insert(text_.end(), text.utf16(), text.utf16() + text.size());
    labels_.push_back(Label{rank, order, static_cast<int>(labels_.size()), object, std::max(objectRadius, 0), at,
                            start, static_cast<int>(text.size()), fontPixelHeight, color, smooth});
}

bool LabelPlacer::isFree(const QRect &rect) const
{
    if (!bounds_.contains(rect))
        return false;
    // The corners and the middle of the lower edge stay off the ground.
    const int middle = rect.left() + rect.width() / 2;
    for (const QPoint p : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight(),
                           QPoint(middle, rect.bottom())}) {
        if (onGround(p))
            return false;
    }
    const auto overlaps = [&](const QRect &other) { return other.intersects(rect); };
    if (std::any_of(reserved_.begin(), reserved_.end(), overlaps))
        return false;
    // The rect lies inside bounds_, so its bands hold every placed label
    // that shares a row with it.
    const auto [first, last] = bandsOf(rect);
    for (int band = first; band <= last; ++band) {
        const std::vector<QRect> &rects = bands_[static_cast<std::size_t>(band)];
        if (std::any_of(rects.begin(), rects.end(), overlaps))
            return false;
    }
    return true;
}

void LabelPlacer::place(QPainter &painter, const RenderResources &resources, bool print)
{
    sorted_.resize(labels_.size());
    for (std::size_t i = 0; i < labels_.size(); ++i)
        sorted_[i] = static_cast<int>(i);
    std::sort(sorted_.begin(), sorted_.end(), [this](int a, int b) {
        const Label &l = labels_[static_cast<std::size_t>(a)];
        const Label &r = labels_[static_cast<std::size_t>(b)];
        if (l.rank != r.rank)
            return l.rank < r.rank;
        if (l.order != r.order)
            return l.order < r.order;
        return l.sequence < r.sequence;
    });

    // The font and pen are left as the last label set them, as every layer
    // leaves its own for the next to replace; no state is saved, which
    // would allocate.
    painter.setBackgroundMode(Qt::TransparentMode);
    int fontHeight = -1;
    bool smooth = true;
    std::optional<QFontMetrics> metrics;
    int ascent = 0;
    std::optional<QRgb> pen;
    LabelGlyphs &glyphs = LabelGlyphs::shared();
    for (const int index : sorted_) {
        const Label &label = labels_[static_cast<std::size_t>(index)];
        if (onGround(label.object))
            continue;  // hidden by the ground
        if (label.fontPixelHeight != fontHeight || label.smooth != smooth || !metrics) {
            fontHeight = label.fontPixelHeight;
            smooth = label.smooth;
            QFont font = resources.font(fontHeight);
            if (!smooth)
                font.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(font);
            metrics.emplace(font, painter.device());
            ascent = metrics->ascent();
        }
        const QString text =
            QString::fromRawData(reinterpret_cast<const QChar *>(text_.data() + label.textStart), label.textLength);
        const int w = glyphs.width(painter, text);
        const int h = metrics->height();

        // The usual place first, then right of, left of, above and below
        // the object.
        const QPoint o = label.object;
        const int reach = label.objectRadius + sideGap_;
        const std::array<QPoint, 5> candidates{{
            label.at,
            {o.x() + reach, o.y() - h / 2},
            {o.x() - reach - w, o.y() - h / 2},
            {o.x() - w / 2, o.y() - reach - h},
            {o.x() - w / 2, o.y() + reach},
        }};
        for (const QPoint &topLeft : candidates) {
            const QRect rect(topLeft, QSize(w, h));
            if (!isFree(rect))
                continue;
            placed_.push_back(rect);
            const auto [first, last] = bandsOf(rect);
            for (int band = first; band <= last; ++band)
                bands_[static_cast<std::size_t>(band)].push_back(rect);
            const QRgb color = print ? 0xFF000000u : label.color;
            if (pen != color) {
                pen = color;
                painter.setPen(QColor::fromRgb(color));
            }
            glyphs.draw(painter, topLeft.x(), topLeft.y() + ascent, text);
            break;
        }
    }
}

}  // namespace nocturva
