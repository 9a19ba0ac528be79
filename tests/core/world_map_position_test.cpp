// Positions on the site dialogs' world map: pixel to position and back.
#include "sky/WorldMapPosition.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nocturva;

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 293;

}  // namespace

TEST(WorldMapPosition, PixelToPositionAsTheMapReadsIt)
{
    struct Case {
        const char *what;
        MapPixel pixel;
        int width;
        int height;
        MapPosition expected;
        const char *text;
    };
    const Case cases[] = {
        {"left edge, top edge", {0, 0}, kWidth, kHeight, {30, 90, 0, 1}, "W   30.0   N   90.0"},
        {"f = 30 on a map where a pixel is a degree", {30, 180}, 361, 361, {0, 0, 1, 0}, "E    0.0   S    0.0"},
        {"last pixel before f = 30 is west", {41, 146}, kWidth, kHeight, {30 - 41.0 / 499 * 360, 0, 0, 0}, "W    0.4   S    0.0"},
        {"first pixel after f = 30 is east", {42, 145}, kWidth, kHeight, {42.0 / 499 * 360 - 30, 90 - 145.0 / 292 * 180, 1, 1}, "E    0.3   N    0.6"},
        {"f = 210 is 180 west", {210, 0}, 361, 361, {180, 90, 0, 1}, "W  180.0   N   90.0"},
        {"right edge, bottom edge", {kWidth - 1, kHeight - 1}, kWidth, kHeight, {30, 90, 0, 0}, "W   30.0   S   90.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const MapPosition got = mapPositionAt(c.pixel, c.width, c.height);
        EXPECT_NEAR(got.longitude, c.expected.longitude, 1e-9);
        EXPECT_NEAR(got.latitude, c.expected.latitude, 1e-9);
        EXPECT_EQ(got.east, c.expected.east);
        EXPECT_EQ(got.north, c.expected.north);
        EXPECT_EQ(mapPositionText(got), c.text);
    }
}

TEST(WorldMapPosition, PositionToPixelScalesByTheFullSizeAndTruncates)
{
    struct Case {
        const char *what;
        MapPosition position;
        MapPixel expected;
    };
    const Case cases[] = {
        {"Saga", {130.3, 33.25, 1, 1}, {222, 92}},        // (160.3/360*500, 56.75/180*293)
        {"10 W", {10, 0, 0, 1}, {27, 146}},                // (20/360*500, 90/180*293)
        {"74 W, 40.7 N", {74, 40.7, 0, 1}, {438, 80}},     // (316/360*500, 49.3/180*293)
        {"33.9 S", {151.2, 33.9, 1, 0}, {251, 201}},       // (181.2/360*500, 123.9/180*293)
        {"30 W itself is held to the right edge", {30, 0, 0, 1}, {kWidth - 1, 146}},
        {"90 S is held to the bottom edge", {0, 90, 1, 0}, {41, kHeight - 1}},
        {"typed angles out of range stay on the map", {1e9, 1e9, 1, 1}, {kWidth - 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mapPixelOf(c.position, kWidth, kHeight), c.expected);
    }
}

TEST(WorldMapPosition, APositionComesBackWithinOnePixel)
{
    for (int east : {0, 1})
        for (int north : {0, 1})
            for (double longitude = 0; longitude <= 180; longitude += 7.25)
                for (double latitude = 0; latitude < 90; latitude += 11.5) {
                    const MapPosition position{longitude, latitude, east, north};
                    const MapPosition back = mapPositionAt(mapPixelOf(position, kWidth, kHeight), kWidth, kHeight);
                    // Signed longitude east, across the seam at 180.
                    const double a = east ? longitude : -longitude;
                    const double b = back.east ? back.longitude : -back.longitude;
                    double dLongitude = std::fabs(a - b);
                    dLongitude = std::min(dLongitude, 360 - dLongitude);
                    const double c = north ? latitude : -latitude;
                    const double d = back.north ? back.latitude : -back.latitude;
                    EXPECT_LE(dLongitude, 360.0 / (kWidth - 1)) << longitude << " " << east;
                    EXPECT_LE(std::fabs(c - d), 180.0 / (kHeight - 1)) << latitude << " " << north;
                }
}
