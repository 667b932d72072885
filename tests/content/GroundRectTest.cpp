#include <gtest/gtest.h>

#include "content/GroundRect.h"

namespace brigade::test {
namespace {

TEST(GroundRectTest, TurnedRectanglesOverlapOnlyWhereTheyReallyDo) {
    const GroundRect square({0, 0, 0}, {10, 10}, 0);
    struct Case {
        Vector3 center;
        float yaw;
        bool overlaps;
    } cases[] = {
        {{9.9f, 0, 0}, 0, true},
        {{10, 0, 0}, 0, false},  // touching edges
        // A diamond whose bounding box overlaps the square but which does not.
        {{9, 0, 9}, 45, false},
        {{8, 0, 8}, 45, true},
        {{0, 0, 0}, 30, true},
    };
    for (const Case& c : cases) {
        GroundRect other(c.center, {10, 10}, c.yaw);
        EXPECT_EQ(square.Overlaps(other), c.overlaps) << c.center.x << ", " << c.center.z << " yaw " << c.yaw;
        EXPECT_EQ(other.Overlaps(square), c.overlaps);
    }
}

TEST(GroundRectTest, ATurnedFootprintContainsPointsAlongItsOwnSides) {
    // 20 wide, 4 deep, turned a quarter: the long side runs along world z.
    const GroundRect wall({0, 0, 0}, {20, 4}, 90);
    EXPECT_TRUE(wall.Contains({0, 0, 9}));
    EXPECT_FALSE(wall.Contains({9, 0, 0}));
    EXPECT_FALSE(wall.Contains({2.5f, 0, 0}));
    EXPECT_TRUE(wall.Contains({2.5f, 0, 0}, -1));  // grown by one
    EXPECT_FALSE(wall.Contains({1.5f, 0, 0}, 1));  // shrunk by one

    GroundRect street = GroundRect::Along({0, 0, 0}, {10, 0, 0}, 6);
    EXPECT_FLOAT_EQ(street.yaw(), 90);
    EXPECT_FLOAT_EQ(street.size().y, 10);
    EXPECT_TRUE(street.Contains({9, 0, 2.9f}));
    EXPECT_FALSE(street.Contains({11, 0, 0}));
}

}  // namespace
}  // namespace brigade::test
