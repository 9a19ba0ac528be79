// The drag: the sky point pressed stays under the pointer wherever it goes,
// the view's angles stay in range, and a drag that returns to its start
// leaves the view where it was.
#include "sky/DragSolver.h"

#include "catalogue/BuiltTables.h"
#include "sky/Projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace nocturva;

namespace {

const std::vector<std::int16_t> &scaleTable()
{
    // Built once and kept static because each Projection holds only a raw pointer into it, so the
    // table must outlive every view.
    static const std::vector<std::int16_t> table = [] {
        std::vector<std::int16_t> t(kScaleTableSize);
        buildProjectionScaleTable(std::span<std::int16_t, kScaleTableSize>(t));
        return t;
    }();
    return table;
}

// Saga's latitude, some sidereal angle, an 800 x 600 view.
Projection viewAt(double azimuth, double altitude, int level)
{
    Projection p;
    p.scaleTable = scaleTable().data();
    p.siderealDegrees = 47;
    p.latitudeDegrees = 33.25;
    p.viewAzimuthDegrees = azimuth;
    p.viewAltitudeDegrees = altitude;
    // The obliquity is computed for the same t that is stored below.
    p.obliquityDegrees = obliquityDegrees(0.26);
    p.t = 0.26;
    p.setFieldOfViewLevel(level);
    p.screenWidth = 800;
    p.screenHeight = 600;
    // BuildProjection comes after every field is set, so the values it derives reflect them.
    p.BuildProjection();
    return p;
}

DragStart pressAt(const Projection &p, int x, int y)
{
    // The last two fields start as the view's own angles before ScreenToHorizontal writes the sky
    // point under (x, y) into them.
    DragStart start{p.viewAzimuthDegrees, p.viewAltitudeDegrees, p.viewAzimuthDegrees, p.viewAltitudeDegrees};
    p.ScreenToHorizontal(x, y, start.pressedAzimuth, start.pressedAltitude);
    return start;
}

TEST(DragView, ThePressedSkyPointFollowsThePointer)
{
    struct Case {
        double azimuth, altitude;
        int level;
        int fromX, fromY, toX, toY;
    };
    // The cases cover several azimuths, zoom levels and a view below the horizon.
    const Case cases[] = {
        {180, 30, 7, 400, 300, 440, 320},  {180, 30, 7, 400, 300, 340, 380}, {0, 10, 5, 300, 200, 250, 260},
        {90, 60, 3, 500, 400, 520, 330},   {270, 75, 7, 400, 300, 420, 200}, {10, 45, 9, 300, 250, 450, 350},
        {350, -20, 7, 390, 310, 300, 250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.azimuth) + "/" + std::to_string(c.altitude) + " to " +
                     std::to_string(c.toX) + "," + std::to_string(c.toY));
        const Projection before = viewAt(c.azimuth, c.altitude, c.level);
        const DragStart start = pressAt(before, c.fromX, c.fromY);
        // dragView returns the view that brings the pressed sky point under (toX, toY), leaving
        // the old projection unchanged.
        const HorizontalView view = dragView(before, start, c.toX, c.toY);
        EXPECT_GE(view.azimuth, 0);
        EXPECT_LT(view.azimuth, 360);
        EXPECT_GE(view.altitude, -90);
        EXPECT_LE(view.altitude, 90);
        EXPECT_EQ(before.viewAzimuthDegrees, c.azimuth);  // the projection is left alone

        // A new projection at the returned view maps the pointer back to the sky, which should be
        // the pressed point again.
        const Projection after = viewAt(view.azimuth, view.altitude, c.level);
        double azimuth = view.azimuth, altitude = view.altitude;
        after.ScreenToHorizontal(c.toX, c.toY, azimuth, altitude);
        // The tolerance is derived from the projection's divisor and allows two pixels' worth of
        // angle.
        const double degreesPerPixel = 90 / (8191.75 / after.divisor);
        // std::remainder wraps the azimuth difference into [-180, 180], and the cosine turns it
        // into an arc on the sky, which shrinks toward the zenith.
        const double azimuthError = std::remainder(azimuth - start.pressedAzimuth, 360.0) *
                                    std::cos(altitude * 3.141592653589 / 180);
        EXPECT_LT(std::hypot(azimuthError, altitude - start.pressedAltitude), 2 * degreesPerPixel);
    }
}

TEST(DragView, NoMotionKeepsTheViewAndTheZenithIsALimit)
{
    const Projection p = viewAt(123.5, 40, 7);
    const DragStart start = pressAt(p, 250, 420);
    // Releasing where the press began must return the view to within one arcminute.
    const HorizontalView still = dragView(p, start, 250, 420);
    EXPECT_NEAR(std::remainder(still.azimuth - 123.5, 360.0), 0, 1.0 / 60);
    EXPECT_NEAR(still.altitude, 40, 1.0 / 60);

    // Pulling the sky far down from near the zenith stops the view there.
    const Projection high = viewAt(0, 85, 7);
    // Pulling the sky down from y 100 to y 590 raises the view, but never past 90 degrees.
    const HorizontalView over = dragView(high, pressAt(high, 400, 100), 400, 590);
    EXPECT_LE(over.altitude, 90);
    EXPECT_GT(over.altitude, 85);
}

TEST(DragView, AzimuthArithmetic)
{
    struct Case {
        double in, normalized, difference;
    };
    // Normalized values lie in [0, 360) and differences in (-180, 180]: 725 is 2 * 360 + 5, 181
    // gives -179, and -180 gives 180.
    for (const Case &c : {Case{0, 0, 0}, Case{360, 0, 0}, Case{-90, 270, -90}, Case{725, 5, 5},
                          Case{180, 180, 180}, Case{181, 181, -179}, Case{-180, 180, 180}}) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(normalizedAzimuth(c.in), c.normalized);
        EXPECT_DOUBLE_EQ(azimuthDifference(c.in), c.difference);
    }
}

}  // namespace
