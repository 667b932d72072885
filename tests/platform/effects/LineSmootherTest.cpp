#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/LineSmoother.h"

namespace brigade::test {
namespace {

std::vector<Vector3> Smooth(const std::vector<Vector3>& in, float segment) {
    std::vector<Vector3> out;
    LineSmoother::SmoothLine(in, segment, out);
    return out;
}

TEST(LineSmootherTest, ThreePointsGiveEachPointThenTheSamplesOfItsSpan) {
    // Spans of 1 and 0.5 at segment 0.25: k = 4 and 2, so 3 and 1 samples.
    const std::vector<Vector3> in{{0, 0, 0}, {1, 0, 0}, {1, 0, 0.5f}};
    const std::vector<Vector3> out = Smooth(in, 0.25f);
    ASSERT_EQ(out.size(), 3u + 3u + 1u);
    EXPECT_EQ(out[0], in[0]);
    EXPECT_EQ(out[4], in[1]);
    EXPECT_EQ(out[6], in[2]);
    // Along the first span x grows from 0 to 1, and the Catmull-Rom tangent
    // at the corner bends the curve off the straight chord.
    for (int i = 1; i < 4; ++i) {
        EXPECT_GT(out[i].x, out[i - 1].x);
        EXPECT_LT(out[i].x, 1.0f);
    }
    EXPECT_LT(out[3].z, 0.0f) << "swings wide before turning the corner";
    // The sample halfway along the second span, by the Hermite formula:
    // p = (1, 0, 0.25) + (m1 - m2) / 8 with m1 = (0.5, 0, 0.25), m2 = (0, 0, 0.5).
    EXPECT_NEAR(out[5].x, 1.0625f, 1e-5f);
    EXPECT_NEAR(out[5].z, 0.21875f, 1e-5f);
}

TEST(LineSmootherTest, SpansShorterThanTwoSegmentsKeepOnlyTheControlPoints) {
    const std::vector<Vector3> in{{0, 0, 0}, {0.29f, 1.0f, 0}, {0.58f, 0.0f, 0}};
    // Each span is just over 1 long: at 0.55 that is 1.9 segments, not 2.
    const std::vector<Vector3> out = Smooth(in, 0.55f);
    EXPECT_EQ(out, in);
}

TEST(LineSmootherTest, EvenlySpacedStraightPointsGiveEvenlySpacedSamples) {
    // A hose of 3 units in two spans at 0.15: 10 segments per span.
    const std::vector<Vector3> in{{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}};
    const std::vector<Vector3> out = Smooth(in, 0.15f);
    ASSERT_GE(out.size(), 19u);
    EXPECT_LE(out.size(), 21u);
    for (std::size_t i = 1; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x - out[i - 1].x, 3.0f / static_cast<float>(out.size() - 1), 1e-4f);
        EXPECT_EQ(out[i].y, 0.0f);
    }
}

TEST(LineSmootherTest, DegenerateInputKeepsThePointsAndReusesTheOutput) {
    EXPECT_TRUE(Smooth({}, 0.1f).empty());
    EXPECT_EQ(Smooth({{1, 2, 3}}, 0.1f), std::vector<Vector3>({{1, 2, 3}}));
    const std::vector<Vector3> two{{0, 0, 0}, {5, 0, 0}};
    EXPECT_EQ(Smooth(two, 0.0f), two);
    EXPECT_EQ(Smooth(two, -1.0f), two);
    EXPECT_EQ(Smooth(two, 1e-30f).size(), 2u + LineSmoother::kMaxSamplesPerSpan - 1u);

    std::vector<Vector3> out{{9, 9, 9}};
    LineSmoother::SmoothLine(two, 1.0f, out);
    EXPECT_EQ(out.size(), 6u) << "cleared before it is filled";
}

TEST(LineRendererTest, TakesPositionsAndIgnoresAnIndexOutsideThem) {
    Engine engine;
    auto& line = engine.scene().CreateGameObject("Hose").AddComponent<LineRenderer>();
    const std::vector<Vector3> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    line.SetPositions(points);
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(1), Vector3(1, 1, 0));
    line.SetPosition(7, {5, 5, 5});
    EXPECT_EQ(line.GetPosition(7), Vector3::zero());
    line.SetPositionCount(2);
    EXPECT_EQ(line.positions(), std::vector<Vector3>(points.begin(), points.begin() + 2));
}

}  // namespace
}  // namespace brigade::test
