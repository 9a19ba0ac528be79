// Fixed-point directions: the unit, the horizontal vector of an azimuth
// and altitude (south 0, east 90), and the altitude read back.
#include "common/FixedVector.h"

#include <gtest/gtest.h>

using namespace nocturva;

namespace {

TEST(FixedVector, HorizontalDirectionsAndTheirAltitude)
{
    struct Case {
        double azimuth, altitude;
        FixedVec expected;  // within one count
    };
    for (const Case &c : {Case{0, 0, {32767, 0, 0}}, Case{90, 0, {0, 32767, 0}}, Case{180, 0, {-32767, 0, 0}},
                          Case{270, 0, {0, -32767, 0}}, Case{0, 90, {0, 0, 32767}}, Case{45, -30, {20066, 20066, -16383}},
                          Case{-90, 0, {0, -32767, 0}}, Case{450, 0, {0, 32767, 0}}}) {
        SCOPED_TRACE(std::to_string(c.azimuth) + "/" + std::to_string(c.altitude));
        const FixedVec v = horizontalDirection(c.azimuth, c.altitude);
        EXPECT_NEAR(v.x, c.expected.x, 1);
        EXPECT_NEAR(v.y, c.expected.y, 1);
        EXPECT_NEAR(v.z, c.expected.z, 1);
        EXPECT_NEAR(altitudeDegreesOf(v), c.altitude, 0.01);
    }
    // Truncated toward zero, never rounded up past the unit.
    EXPECT_EQ(fixedFromUnit(1.0), kFixedUnit);
    EXPECT_EQ(fixedFromUnit(-0.99999), -32766);
    // A rotation that overshoots the unit length still reads as the zenith.
    EXPECT_NEAR(altitudeDegreesOf({0, 0, 32768}), 90, 1e-6);
    EXPECT_NEAR(altitudeDegreesOf({0, 0, -40000}), -90, 1e-6);
}

}  // namespace
