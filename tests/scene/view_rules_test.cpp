// The arithmetic of the rate and arrow keys at its boundaries.
#include "scene/view_rules.h"

#include <gtest/gtest.h>

// One row of the angle tables. The tests compare with EXPECT_EQ, so `expected` is the exact float
// and no rounding is forgiven.
struct AngleCase {
    float start, degrees, expected;
};

TEST(ViewRules, AzimuthWrapsByOneTurnOnlyPastTheHalfTurn) {
    // The wrap is strict and by 360: 179 + 3 = 182 gives 182 - 360 = -178, while 180 and -180 both
    // remain possible results.
    const AngleCase cases[] = {
        {177.0F, 3.0F, 180.0F},     // exactly 180 stays
        {179.0F, 3.0F, -178.0F},    // 182 wraps
        {180.0F, 10.0F, -170.0F},   // the largest step from the limit
        {-177.0F, -3.0F, -180.0F},  // exactly -180 stays
        {-178.0F, -3.0F, 179.0F},   // -181 wraps
        {-180.0F, -10.0F, 170.0F}, {0.0F, 0.1F, 0.1F},
    };
    for (const AngleCase& c : cases) {
        EXPECT_EQ(turnedAzimuth(c.start, c.degrees), c.expected)
            << c.start << " turned by " << c.degrees;
    }
}

TEST(ViewRules, ElevationStopsAtItsLimits) {
    // 78 + 3 = 81 is cut to 80, and a step back from a limit counts in full: 80 - 3 = 77.
    const AngleCase cases[] = {
        {77.0F, 3.0F, 80.0F},    {78.0F, 3.0F, 80.0F},    {80.0F, 10.0F, 80.0F},
        {-77.0F, -3.0F, -80.0F}, {-78.0F, -3.0F, -80.0F}, {-80.0F, -0.1F, -80.0F},
        {80.0F, -3.0F, 77.0F},   {-80.0F, 3.0F, -77.0F},
    };
    for (const AngleCase& c : cases) {
        EXPECT_EQ(tiltedElevation(c.start, c.degrees), c.expected)
            << c.start << " tilted by " << c.degrees;
    }
}

TEST(ViewRules, RateBoundsStoreExactlyTenAndTheSinglePrecisionTenth) {
    EXPECT_EQ(raisedMoveRate(9.0F), 10.0F);
    EXPECT_EQ(raisedMoveRate(10.0F), 10.0F);
    EXPECT_EQ(loweredMoveRate(0.12F), 0.1F);
    EXPECT_EQ(loweredMoveRate(0.1F), 0.1F);
}
