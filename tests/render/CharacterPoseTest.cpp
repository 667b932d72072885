/*
 * Checks the figure that CharacterPose::Build returns by its numbers, without drawing it. Points
 * of a unit cube, from -0.5 to 0.5, go through a part's local matrix, and the tests compare the
 * resulting heights and depths. Other tests count parts by paint or check how flags choose a pose.
 * The leg and arm tests pick parts by index, so they depend on the order in which Build lists
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "render/CharacterPose.h"

namespace brigade::test {
namespace {

// Lowest and highest world y of the posed figure's boxes and spheres.
void HeightRange(const CharacterPose::Parts& parts, float& low, float& high) {
    // Both start at the wrong extreme so that the first corner replaces them. lowest() is needed
    // because min() for a float is the smallest positive value.
    low = std::numeric_limits<float>::max();
    high = std::numeric_limits<float>::lowest();
    for (const CharacterPose::Part& part : parts)
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const float h = part.local.MultiplyPoint({x, y, z}).y;
                    low = std::min(low, h);
                    high = std::max(high, h);
                }
}

TEST(CharacterPoseTest, StandingFigureIsItsHeightTallWithFeetOnTheGround) {
    const CharacterPose::Parts parts = CharacterPose::Build(FigurePose::Idle, 0, false);
    float low = 0, high = 0;
    HeightRange(parts, low, high);
    EXPECT_NEAR(low, 0.0f, 0.03f);
    EXPECT_NEAR(high, CharacterPose::STANDARD_HEIGHT, 0.1f);
}

TEST(CharacterPoseTest, HelmetAddsItsPartsInTheirOwnPaints) {
    const auto bare = CharacterPose::Build(FigurePose::Run, 0.3f, false);
    const auto helmeted = CharacterPose::Build(FigurePose::Run, 0.3f, true);
    // The two extra parts are accounted for below as one helmet and one brim, with skin still on a
    // single part.
    EXPECT_EQ(helmeted.count, bare.count + 2);
    auto painted = [](const CharacterPose::Parts& parts, CharacterPose::Paint paint) {
        return std::count_if(parts.begin(), parts.end(), [&](const auto& p) { return p.paint == paint; });
    };
    EXPECT_EQ(painted(bare, CharacterPose::Paint::Helmet), 0);
    EXPECT_EQ(painted(helmeted, CharacterPose::Paint::Helmet), 1);
    EXPECT_EQ(painted(helmeted, CharacterPose::Paint::Brim), 1);
    EXPECT_EQ(painted(helmeted, CharacterPose::Paint::Skin), 1);
}

// The first two parts are the legs: in a stride they swing opposite ways,
// so the feet (bottom centres) sit on opposite sides of the hips.
TEST(CharacterPoseTest, LegsSwingAgainstEachOtherWhenMoving) {
    for (FigurePose pose : {FigurePose::Walk, FigurePose::Run}) {
        const auto parts = CharacterPose::Build(pose, 0.1f, false);
        const float left = parts.items[0].local.MultiplyPoint({0, -0.5f, 0}).z;
        const float right = parts.items[1].local.MultiplyPoint({0, -0.5f, 0}).z;
        // The product is negative only when the feet are on opposite sides: 0.2 and -0.2 give
        // -0.04. A phase with both feet under the hips would give 0 and fail.
        EXPECT_LT(left * right, 0) << static_cast<int>(pose);
    }
    // The same 0.1 leaves an idle leg straight, so the swing comes from the pose.
    const auto idle = CharacterPose::Build(FigurePose::Idle, 0.1f, false);
    EXPECT_NEAR(idle.items[0].local.MultiplyPoint({0, -0.5f, 0}).z, 0, 1e-4f);
}

TEST(CharacterPoseTest, FlyingRaisesTheArmsOverTheHead) {
    const auto parts = CharacterPose::Build(FigurePose::Fly, 0, false);
    // Parts 2 and 3 are the arms; their hands end above the shoulders.
    for (std::size_t arm : {2u, 3u}) EXPECT_GT(parts.items[arm].local.MultiplyPoint({0, -0.5f, 0}).y, 1.5f);
}

TEST(CharacterPoseTest, FlagsPickThePose) {
    struct Case {
        bool fly, run, walk;
        FigurePose pose;
    };
    // The last two cases set two flags at once: run wins over walk, and fly wins over run.
    for (const Case& c : {Case{false, false, false, FigurePose::Idle}, Case{false, false, true, FigurePose::Walk},
                          Case{false, true, true, FigurePose::Run}, Case{true, true, false, FigurePose::Fly}})
        EXPECT_EQ(CharacterPose::FromFlags(c.fly, c.run, c.walk), c.pose);
}

}  // namespace
}  // namespace brigade::test
