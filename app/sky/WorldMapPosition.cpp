#include "sky/WorldMapPosition.h"

#include <algorithm>
#include <cstdio>

namespace nocturva {

MapPosition mapPositionAt(MapPixel pixel, int width, int height)
{
    MapPosition position;
    const double f = width > 1 ? static_cast<double>(pixel.x) / (width - 1) * 360 : 0;
    if (f < 30) {
        position.longitude = 30 - f;
        position.east = 0;
    } else if (f >= 210) {
        position.longitude = 390 - f;
        position.east = 0;
    } else {
        position.longitude = f - 30;
        position.east = 1;
    }
    const double g = height > 1 ? static_cast<double>(pixel.y) / (height - 1) * 180 : 0;
    if (g >= 90) {
        position.latitude = g - 90;
        position.north = 0;
    } else {
        position.latitude = 90 - g;
        position.north = 1;
    }
    return position;
}

MapPixel mapPixelOf(const MapPosition &position, int width, int height)
{
    double x = 0;
    if (position.east == 1)
        x = (position.longitude + 30) / 360 * width;
    else if (position.longitude < 30)
        x = (30 - position.longitude) / 360 * width;
    else
        x = (390 - position.longitude) / 360 * width;
    const double y = position.north == 1 ? (90 - position.latitude) / 180 * height
                                         : (position.latitude + 90) / 180 * height;
    // Clamped as doubles first: typed angles far out of range must not
    // overflow the conversion to int.
    const double right = std::max(width - 1, 0);
    const double bottom = std::max(height - 1, 0);
    return MapPixel{static_cast<int>(std::clamp(x, 0.0, right)), static_cast<int>(std::clamp(y, 0.0, bottom))};
}

std::string mapPositionText(const MapPosition &position)
{
    char text[700];
    std::snprintf(text, sizeof text, "%c %6.1lf   %c %6.1lf", position.east == 1 ? 'E' : 'W', position.longitude,
                  position.north == 1 ? 'N' : 'S', position.latitude);
    return text;
}

}  // namespace nocturva
