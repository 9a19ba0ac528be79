/*
 * Builds and keeps the 100-entry sky palette as packed 0xRRGGBB values. The constructor fills
 * every slot with a fixed default: star colours by level and class, a placeholder for the
 * gradient, the default user colours and the constellation colours. After that, applyUserColors
 * replaces only the user slots, and applyTwilight replaces only the gradient slots. The twilight
 * row comes from skyGradientRow, which interpolates linearly between fixed key rows, so the
 * gradient can change every frame while the other entries keep their values.
 */
#include "render/SkyPalette.h"

#include "catalogue/Settings.h"

#include <algorithm>
#include <cmath>

namespace nocturva {
namespace {

// Packs one channel per byte. Each argument must lie in 0..255, or its bits run into the next
// channel up.
constexpr RgbValue rgb(int r, int g, int b)
{
    return static_cast<RgbValue>((r << 16) | (g << 8) | b);
}

// Star colours by brightness level (rows, 0 brightest) and colour class
// (columns: white, blue-white, yellow-white, orange, red).
constexpr RgbValue kStarColors[8][5] = {
    {rgb(255, 255, 255), rgb(169, 240, 255), rgb(255, 255, 159), rgb(255, 175, 143), rgb(255, 159, 159)},
    {rgb(239, 239, 239), rgb(154, 240, 249), rgb(239, 239, 144), rgb(239, 160, 128), rgb(239, 144, 144)},
    {rgb(207, 207, 207), rgb(137, 217, 217), rgb(207, 207, 127), rgb(207, 136, 111), rgb(207, 127, 127)},
    {rgb(175, 168, 175), rgb(106, 178, 185), rgb(175, 168, 96), rgb(175, 119, 95), rgb(175, 104, 96)},
    {rgb(128, 136, 128), rgb(90, 146, 138), rgb(128, 136, 80), rgb(128, 95, 79), rgb(128, 87, 80)},
    {rgb(110, 120, 110), rgb(80, 125, 120), rgb(110, 120, 70), rgb(110, 80, 60), rgb(110, 75, 70)},
    {rgb(96, 103, 96), rgb(73, 113, 110), rgb(96, 103, 63), rgb(96, 71, 48), rgb(96, 63, 63)},
    {rgb(64, 71, 64), rgb(47, 71, 64), rgb(64, 71, 47), rgb(64, 47, 32), rgb(64, 40, 47)},
};

// One colour per constellation slot, indices 80..92. The array size ties the count of initialisers
// to kConstellationCount.
constexpr RgbValue kConstellationColors[SkyPalette::kConstellationCount] = {
    rgb(200, 200, 200), rgb(200, 200, 0), rgb(200, 0, 200), rgb(0, 200, 200), rgb(200, 0, 0),
    rgb(0, 200, 0),     rgb(0, 0, 200),   rgb(200, 200, 128), rgb(200, 128, 200), rgb(128, 200, 200),
    rgb(200, 128, 128), rgb(128, 200, 128), rgb(128, 128, 200),
};

// The gradient at the levels where it is fixed; the levels between take
// values between their neighbours.
struct GradientKey {
    int level;
    RgbValue colors[SkyPalette::kGradientCount];
};

// The keys must stay sorted by ascending level, and the first key must be level 0. skyGradientRow
// walks them forward from the start and takes the entry before a key as its lower neighbour.
constexpr GradientKey kGradientKeys[] = {
    {0, {0x5f7dea, 0x5f7de9, 0x5f7de7, 0x5f7de6, 0x5f7ce5, 0x5f7ce3, 0x5f7ee2, 0x6080e2, 0x6082e2, 0x6184e1,
         0x6285e0, 0x6487de, 0x6688db, 0x678ad8, 0x698bd4, 0x6b8cd1, 0x6d8ecd, 0x6f8fca, 0x7191c8, 0x7392c7}},
    {10, {0x4d7dea, 0x4c7de9, 0x4c7de7, 0x4e7de5, 0x537de2, 0x597cde, 0x607cdb, 0x677cd7, 0x6f7ed4, 0x777fd1,
          0x8081cd, 0x8982c7, 0x9283be, 0x9b84b4, 0xa585a8, 0xaf869c, 0xb98690, 0xc48785, 0xce877c, 0xd48777}},
    {20, {0x4d7ce0, 0x4c7cdf, 0x4c7cdd, 0x4f7bda, 0x557bd6, 0x5d7bd0, 0x667bca, 0x707bc5, 0x7b7bbf, 0x857bb8,
          0x907bb1, 0x9b7ca8, 0xa47c9c, 0xae7d8e, 0xb77e7f, 0xc18071, 0xcb8162, 0xd48255, 0xdb824a, 0xe08344}},
    {30, {0x4d70b6, 0x4e70b4, 0x5070b2, 0x5470ae, 0x5b70a8, 0x6470a0, 0x6e7197, 0x79718f, 0x847285, 0x8f737c,
          0x9a7372, 0xa37269, 0xab7060, 0xb36e57, 0xba6b4e, 0xc06845, 0xc6663d, 0xcc6435, 0xd06230, 0xd3612d}},
    {34, {0x5b68a2, 0x5c68a1, 0x5e689d, 0x616898, 0x656892, 0x6b688a, 0x726882, 0x796879, 0x816871, 0x8a6869,
          0x926762, 0x9a665a, 0xa26453, 0xa9614b, 0xb15e44, 0xb95a3d, 0xc05736, 0xc75331, 0xcd502e, 0xd14e2c}},
    {40, {0x4e438f, 0x4f428f, 0x51428d, 0x55418b, 0x594089, 0x5e4086, 0x643f83, 0x6b3e7f, 0x723d7b, 0x793c77,
          0x7f3b73, 0x87396d, 0x8f3867, 0x973660, 0x9f3558, 0xa73351, 0xae314a, 0xb43043, 0xb82e3c, 0xbc2e38}},
    {50, {0x2d1583, 0x2d1483, 0x2e1383, 0x301183, 0x320e83, 0x360c84, 0x3b0986, 0x400788, 0x460589, 0x4c048b,
          0x53038c, 0x58038b, 0x5e0389, 0x640485, 0x690581, 0x6e067b, 0x730876, 0x770970, 0x7b0a6b, 0x7d0b68}},
    {60, {0x0c0256, 0x0c0156, 0x0c0156, 0x0b0057, 0x0b0059, 0x0b005c, 0x0b005f, 0x0b0063, 0x0b0067, 0x0b006a,
          0x0c006d, 0x0d0071, 0x110073, 0x170075, 0x1d0077, 0x240079, 0x2a007a, 0x30007b, 0x35007c, 0x38007d}},
    {70, {0x040419, 0x040419, 0x04041a, 0x04041d, 0x040420, 0x040423, 0x040426, 0x04042a, 0x04042d, 0x050431,
          0x070434, 0x090437, 0x0b043a, 0x0d043c, 0x0e043e, 0x0f0440, 0x0f0443, 0x100445, 0x100446, 0x100448}},
};

int channel(RgbValue c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

// Interpolates each channel separately at fraction step/steps and rounds half away from zero. Step
// 0 gives a, and step == steps gives b. For example, a red of 100 and 120 at step 1 of 4 gives
// 105. steps must not be 0, and the callers only pass a positive key spacing.
RgbValue mix(RgbValue a, RgbValue b, int step, int steps)
{
    auto lerp = [&](int shift) {
        const double value = channel(a, shift) + (channel(b, shift) - channel(a, shift)) * double(step) / steps;
        return static_cast<int>(std::lround(value));
    };
    return rgb(lerp(16), lerp(8), lerp(0));
}

}  // namespace

SkyPalette::SkyPalette()
{
    // Zeroing first leaves every slot that no loop below writes, such as 93..99, black.
    colors_.fill(0);
    // Eight levels of five classes fill entries 0..39, laid out as kFirstStar + 5 × level + class,
    // which is the layout starColorIndex relies on.
    for (int level = 0; level < 8; ++level) {
        for (int colorClass = 0; colorClass < 5; ++colorClass)
            colors_[static_cast<std::size_t>(kFirstStar + 5 * level + colorClass)] = kStarColors[level][colorClass];
    }
    // Green stands in only until the first applyTwilight call. That call overwrites all of 40..59,
    // including kMilkyWay at 49.
    for (int i = 0; i < kGradientCount; ++i)
        colors_[static_cast<std::size_t>(kFirstGradient + i)] = rgb(0, 255, 0);
    // Shares the user-colour path with the settings dialog, so a freshly built palette matches the
    // ColorSettings defaults.
    applyUserColors(ColorSettings{});
    for (int i = 0; i < kConstellationCount; ++i)
        colors_[static_cast<std::size_t>(kFirstConstellation + i)] = kConstellationColors[i];
}

void SkyPalette::applyUserColors(const ColorSettings &colors)
{
    // Writes one slot per ColorSettings entry, starting at kFirstUser. No other entry changes.
    for (int i = 0; i < ColorSettings::kCount; ++i) {
        const Rgb &c = colors.colors[static_cast<std::size_t>(i)];
        colors_[static_cast<std::size_t>(kFirstUser + i)] = rgb(c.red, c.green, c.blue);
    }
}

void SkyPalette::applyTwilight(int level)
{
    // Rebuilds the row on each call. The level is clamped inside skyGradientRow, so any int is
    // accepted here.
    const auto row = skyGradientRow(level);
    std::copy(row.begin(), row.end(), colors_.begin() + kFirstGradient);
}

std::array<RgbValue, SkyPalette::kGradientCount> skyGradientRow(int level)
{
    // Levels outside the table are held at its ends, so −5 behaves as 0.
    level = std::clamp(level, 0, kTwilightLevels - 1);
    std::array<RgbValue, SkyPalette::kGradientCount> row{};
    const GradientKey *upper = std::begin(kGradientKeys);
    // Stops at the first key whose level is not below the requested level.
    while (upper->level < level)
        ++upper;
    // An exact key is copied as is. The begin check covers a target with no lower neighbour to
    // interpolate from.
    if (upper->level == level || upper == std::begin(kGradientKeys)) {
        std::copy(std::begin(upper->colors), std::end(upper->colors), row.begin());
        return row;
    }
    const GradientKey *lower = upper - 1;
    // Each entry is interpolated between the neighbouring keys. For example, level 32 lies between
    // keys 30 and 34, so each entry is mixed at step 2 of 4, halfway between them.
    for (int i = 0; i < SkyPalette::kGradientCount; ++i)
        row[static_cast<std::size_t>(i)] =
            mix(lower->colors[i], upper->colors[i], level - lower->level, upper->level - lower->level);
    return row;
}

}  // namespace nocturva
