// Labels that never lie on each other or cross the picture's edge.
//
// While the layers draw their objects they hand their labels here instead of
// drawing them; afterwards the labels are placed by importance (planets
// before proper names before constellation names before nebulae before the
// Bayer and Flamsteed labels) and drawn. A label whose usual place overlaps a
// label already placed, or leaves the picture, tries the other sides of its
// object and is dropped when none is free.
//
// The placer keeps its buffers between frames, so that a frame allocates
// nothing once the buffers have grown to the number of labels shown.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QStringView>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class QPainter;

namespace nocturva {

class RenderResources;

// Importance of a label, most important first.
enum class LabelRank : std::uint8_t {
    SolarSystem,    // Sun, Moon, planets and comets
    StarName,       // proper names of the bright stars
    Constellation,  // constellation names
    DeepSky,        // nebulae and clusters
    StarLabel,      // Bayer letters and Flamsteed numbers
};

class LabelPlacer {
public:
    // Starts a picture whose labels must lie inside `bounds`; a label moved
    // beside its object keeps `sideGap` pixels from the object's edge.
    void begin(QRect bounds, int sideGap = 2);

    // An area no label may cover (the direction labels on the horizon).
    void reserve(QRect area);

    // The filled ground: no label is drawn on it, and an object under it
    // gets no label. The outline is copied.
    void setGround(std::span<const QPoint> outline);

    // A label of `text` (copied) whose usual top-left corner is `at`, for an
    // object drawn around `object` that reaches `objectRadius` pixels from
    // it. Within a rank, labels of smaller `order` are placed first.
    // `smooth` false draws the text without antialiasing.
    void add(LabelRank rank, int order, QPoint object, int objectRadius, QPoint at, QStringView text,
             int fontPixelHeight, QRgb color, bool smooth = true);

    // Places the labels and draws the ones that found a place, each with its
    // top-left at the place found, in its colour (black when `print`).
    void place(QPainter &painter, const RenderResources &resources, bool print);

    // After place(): the rectangles of the labels drawn, in drawing order.
    const std::vector<QRect> &placed() const { return placed_; }
    int labelCount() const { return static_cast<int>(labels_.size()); }

private:
    struct Label {
        LabelRank rank;
        int order;
        int sequence;  // order of arrival, the last tie-break
        QPoint object;
        int objectRadius;
        QPoint at;
        int textStart;
        int textLength;
        int fontPixelHeight;
        QRgb color;
        bool smooth;
    };

    bool isFree(const QRect &rect) const;
    bool onGround(QPoint p) const;
    // The bands of kBandHeight rows that rect covers, clipped to bounds_.
    std::pair<int, int> bandsOf(const QRect &rect) const;

    // Placed labels are also filed by bands of rows, so that a candidate is
    // checked only against the labels that share its rows.
    static constexpr int kBandHeight = 16;

    QRect bounds_;
    int sideGap_ = 2;
    std::vector<Label> labels_;
    std::vector<char16_t> text_;
    std::vector<int> sorted_;
    std::vector<QRect> reserved_;
    std::vector<QRect> placed_;
    std::vector<std::vector<QRect>> bands_;  // grows with the picture, kept
    int bandCount_ = 0;
    std::vector<QPoint> ground_;
    QRect groundBox_;  // no point outside it lies on the ground
};

}  // namespace nocturva
