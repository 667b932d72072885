#include <gtest/gtest.h>

#include "render/OcclusionFade.h"

namespace brigade::test {
namespace {

constexpr float FRAME = 1.0f / 60;

// Frames at 60 per second for `seconds`, the shape covering or not; the last opacity.
float Frames(OcclusionFade& fade, int id, bool covers, float seconds) {
    float opacity = 1;
    for (float t = 0; t < seconds - 1e-4f; t += FRAME) {
        fade.BeginFrame(FRAME);
        opacity = fade.Opacity(id, covers);
        fade.EndFrame();
    }
    return opacity;
}

TEST(OcclusionFadeTest, FadesToThirtyPercentInAboutAHundredAndFiftyMilliseconds) {
    OcclusionFade fade;
    EXPECT_GT(Frames(fade, 7, true, 0.1f), OcclusionFade::FADED + 0.1f) << "still on its way";
    EXPECT_FLOAT_EQ(Frames(fade, 7, true, 0.06f), OcclusionFade::FADED);
    EXPECT_FLOAT_EQ(Frames(fade, 7, true, 1.0f), OcclusionFade::FADED) << "and stays there while it covers";
    const float halfway = Frames(fade, 7, false, 0.075f);
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 0.8f);
    EXPECT_FLOAT_EQ(Frames(fade, 7, false, 0.1f), 1.0f);
    EXPECT_EQ(fade.fadingCount(), 0u) << "a shape back to opaque is forgotten";
}

TEST(OcclusionFadeTest, ShapesThatNeverCoverCostNoEntry) {
    OcclusionFade fade;
    fade.BeginFrame(FRAME);
    EXPECT_FLOAT_EQ(fade.Opacity(1, false), 1.0f);
    EXPECT_LT(fade.Opacity(2, true), 1.0f);
    fade.EndFrame();
    EXPECT_EQ(fade.fadingCount(), 1u);
}

// A shape that leaves the view mid-fade and comes back starts over opaque.
TEST(OcclusionFadeTest, ForgetsShapesNotAskedAboutInAFrame) {
    OcclusionFade fade;
    Frames(fade, 3, true, 0.2f);
    fade.BeginFrame(FRAME);
    fade.EndFrame();
    EXPECT_EQ(fade.fadingCount(), 0u);
}

// A picture taken long after the last drawn frame shows the fade finished.
TEST(OcclusionFadeTest, ALongGapFinishesTheFadeAtOnce) {
    OcclusionFade fade;
    fade.BeginFrame(5.0f);
    EXPECT_FLOAT_EQ(fade.Opacity(4, true), OcclusionFade::FADED);
}

}  // namespace
}  // namespace brigade::test
