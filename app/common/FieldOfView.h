// The ten fields of view: level 0 the narrowest, 9 the widest. The settings,
// the projection, the zoom commands and the view controller all keep to
// these bounds.
#pragma once

#include <algorithm>
#include <array>

namespace nocturva {

// Divisor of each field-of-view level 0..9: a point 90 degrees from the view
// centre lies about 8191.75 / divisor pixels from the screen centre.
inline constexpr std::array<int, 10> FieldOfViewDivisors{1, 2, 3, 4, 5, 7, 10, 15, 20, 25};
inline constexpr int kMinFieldOfViewLevel = 0;
inline constexpr int kMaxFieldOfViewLevel = 9;
inline constexpr int kDefaultFieldOfViewLevel = 7;

// The zoom commands: one level in, one level out, never leaving 0..9.
constexpr int zoomInLevel(int level) { return std::clamp(level - 1, kMinFieldOfViewLevel, kMaxFieldOfViewLevel); }
constexpr int zoomOutLevel(int level) { return std::clamp(level + 1, kMinFieldOfViewLevel, kMaxFieldOfViewLevel); }

}  // namespace nocturva
