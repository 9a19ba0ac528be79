// Positions on the world map of the site dialogs: an equirectangular map
// whose left edge is at 30° W and whose top edge is at 90° N, so that Japan
// and the Pacific sit in the middle.
#pragma once

#include <string>

namespace nocturva {

// A position as the map passes it to its callers: unsigned angles in decimal
// degrees and the two hemisphere flags.
struct MapPosition {
    double longitude = 0;  // 0..180
    double latitude = 0;   // 0..90
    int east = 1;          // 1 east, 0 west
    int north = 1;         // 1 north, 0 south

    bool operator==(const MapPosition &) const = default;
};

struct MapPixel {
    int x = 0;
    int y = 0;

    bool operator==(const MapPixel &) const = default;
};

// The position of a pixel of a map of width x height pixels (relative to
// the map's top-left corner): f = x / (w - 1) × 360 degrees east of 30° W,
// g = y / (h - 1) × 180 degrees south of 90° N.
MapPosition mapPositionAt(MapPixel pixel, int width, int height);

// The pixel that shows a position, where the marker goes when the map
// opens. It scales by w and h (not w - 1 and h - 1) and truncates, so a
// position comes back within one pixel; positions off the map (30° W
// itself, 90° S, or angles beyond their ranges) are held to its edge.
MapPixel mapPixelOf(const MapPosition &position, int width, int height);

// "E  135.2   N   35.0": hemisphere letters and the angles to a tenth of a
// degree, each padded to six characters.
std::string mapPositionText(const MapPosition &position);

}  // namespace nocturva
