// The sky palette: 100 colours addressed by index. Stars, sky gradient, the
// user's layer colours and the constellation colours all live here, so that
// the 20 gradient entries can follow the Sun every frame without any layer
// changing its colour values.
#pragma once

#include "sky/SkyAdvance.h"  // kTwilightLevels

#include <array>
#include <cstdint>

namespace nocturva {

struct ColorSettings;

// 0xRRGGBB.
using RgbValue = std::uint32_t;

// The user's layer colours by name: entries 60..79 of the palette, in the
// order of the COLOR section.
namespace slot {
enum : int {
    EquatorialGrid = 60,  // 赤経・赤緯線
    HorizontalGrid,       // 高度・方位線
    EclipticGrid,         // 黄経・黄緯線
    Equator,              // 天の赤道
    Ecliptic,             // 天の黄道
    PlanetNames,          // 惑星名称
    DeepSky,              // 星雲・星団
    DirectionMarks,       // 方位指標
    ConstellationNames,   // 星座名
    ConstellationLines,   // 恒星を結ぶ線
    StarLabels,           // 恒星名(ﾊﾞｲｴﾙ名)
    DateText,             // 観測日時
    HorizonFill,          // 地平線塗潰
    Horizon,              // 地平線
    Marker,               // マーカー
    StarNames,            // 恒星名(固有名)
    CenterMark,           // センターマーク
    MilkyWay,             // 天の川
    Boundaries,           // 星座の境界線
    Pictures,             // 星座絵
};
}  // namespace slot

class SkyPalette {
public:
    static constexpr int kSize = 100;
    static constexpr int kFirstStar = 0;        // 5 x level + colour class
    static constexpr int kFirstGradient = 40;   // 40 well above the horizon .. 59 at the horizon
    static constexpr int kGradientCount = 20;
    static constexpr int kMilkyWay = 49;
    static constexpr int kFirstUser = 60;       // 60..79: the user's layer colours
    static constexpr int kFirstConstellation = 80;  // 80..92
    static constexpr int kConstellationCount = 13;

    // The built-in colours.
    SkyPalette();

    RgbValue color(int index) const { return colors_[static_cast<std::size_t>(index)]; }
    void setColor(int index, RgbValue rgb) { colors_[static_cast<std::size_t>(index)] = rgb; }

    // Entries 60..79 from the user's colours.
    void applyUserColors(const ColorSettings &colors);
    // Entries 40..59 from row `level` (0..70) of the sky gradient.
    void applyTwilight(int level);

    const std::array<RgbValue, kSize> &colors() const { return colors_; }

private:
    std::array<RgbValue, kSize> colors_;
};

// One row of the sky gradient: the colours of entries 40..59 at a level.
std::array<RgbValue, SkyPalette::kGradientCount> skyGradientRow(int level);

}  // namespace nocturva
