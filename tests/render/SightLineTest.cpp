/*
 * Checks when a box, given by its matrix, hides a point of focus from the eye, and how far along a
 * ray its first face lies. The table cases share one building and one camera slant and vary just
 * the focus, from which the eye is placed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/Matrix4.h"
#include "render/SightLine.h"

namespace brigade::test {
namespace {

// A Large building, 15 x 20 x 15, turned 30 degrees, its middle at (0, 10, 0).
const Matrix4 BUILDING = Matrix4::TRS({0, 10, 0}, Quaternion::Euler(0, 30, 0), {15, 20, 15});
// The follow camera's slant: 22 up and 15 behind what it looks at.
const Vector3 LOOK_OFFSET{0, 22, -15};

struct SightCase {
    const char* what;
    Vector3 focus;
    bool covered;
};

class SightLineCovers : public ::testing::TestWithParam<SightCase> {};

TEST_P(SightLineCovers, OnlyWhatStandsBetweenTheEyeAndTheLeader) {
    const SightCase& c = GetParam();
    const Vector3 eye = c.focus + LOOK_OFFSET;
    const std::vector<Vector3> focus{c.focus};
    EXPECT_EQ(SightLine::Covers(BUILDING, eye, focus), c.covered) << c.what;
}

// The line climbs 22 for every 15 back. From z = 10.5 it meets the far wall, near z = 8.7, at a
// height of about 3.7 and is blocked; from z = 30 it is already about 32 high there, above the
// roof at 20.
INSTANTIATE_TEST_SUITE_P(
    Building, SightLineCovers,
    ::testing::Values(SightCase{"leader just beyond the far wall, seen over the roof's edge", {0, 1, 10.5f}, true},
                      SightCase{"leader in front of the near wall", {0, 1, -12}, false},
                      SightCase{"leader beside the building", {14, 1, 0}, false},
                      SightCase{"leader far beyond: the line clears the roof", {0, 1, 30}, false}));

TEST(SightLineTest, AnyCoveredPointOfFocusIsEnough) {
    const std::vector<Vector3> focus{{0, 1, -12}, {0, 1, 10.5f}};
    // The eye belongs to the first point, which is in the open, so the second point alone must
    // make this true.
    EXPECT_TRUE(SightLine::Covers(BUILDING, Vector3(0, 1, -12) + LOOK_OFFSET, focus));
    // With no point of focus there is nothing to hide.
    EXPECT_FALSE(SightLine::Covers(BUILDING, {0, 30, -20}, {}));
}

// What the leader carries sits within the margin and never hides it.
TEST(SightLineTest, ShapesAtThePointOfFocusDoNotCount) {
    // The helmet starts 0.05 above the focus and the line to the eye runs through it, so the
    // margin alone decides this case.
    const Matrix4 helmet = Matrix4::TRS({0, 1.9f, 0}, {}, {0.5f, 0.3f, 0.5f});
    const std::vector<Vector3> focus{{0, 1.7f, 0}};
    EXPECT_FALSE(SightLine::Covers(helmet, LOOK_OFFSET, focus));
}

TEST(SightLineTest, EnterGivesTheDistanceToTheFirstFace) {
    // The wall spans x from 9 to 11 and y from 0 to 4, so a ray from x = 0 meets it after 9.
    const Matrix4 wall = Matrix4::TRS({10, 2, 0}, {}, {2, 4, 6});
    const auto hit = SightLine::Enter(wall, {0, 1, 0}, Vector3::right(), 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(*hit, 9.0f, 1e-4f);
    EXPECT_FALSE(SightLine::Enter(wall, {0, 1, 0}, Vector3::right(), 8.5f)) << "stops short of the wall";
    EXPECT_FALSE(SightLine::Enter(wall, {0, 5, 0}, Vector3::right(), 20)) << "passes over it";
    // From inside the distance is 0, not the negative way back to the face at x = 9.
    EXPECT_NEAR(*SightLine::Enter(wall, {10, 1, 0}, Vector3::right(), 20), 0.0f, 1e-6f) << "starts inside";
}

}  // namespace
}  // namespace brigade::test
