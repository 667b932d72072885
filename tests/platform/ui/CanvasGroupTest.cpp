/*
 * Follows one picture inside two nested canvas groups through the two places where their alpha
 * matters: the list of graphics the canvas collects for drawing, and the taps that reach a button
 * on the picture. The groups' alpha and enabled state change step by step, and both outcomes are
 * checked against them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace brigade::test {
namespace {

class CanvasGroupTest : public UiFixture {};

// Nested groups multiply; a graphic's own alpha is left alone; a group at 0
// hides its subtree from drawing and from taps; a disabled group counts as 1.
TEST_F(CanvasGroupTest, NestedGroupsMultiplyAndAFullyFadedOneHidesAndBlocksItsSubtree) {
    Screen::SetSize(1080, 1920);
    RectTransform& outer = Element("Outer", {}, {1080, 1920});
    RectTransform& inner = Element("Inner", {}, {600, 600}, &outer.transform());
    Image& picture = Element("Picture", {}, {400, 400}, &inner.transform()).gameObject().AddComponent<Image>();
    picture.SetAlpha(0.8f);
    int clicks = 0;
    picture.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    CanvasGroup& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);

    auto collected = [&] {
        std::vector<Graphic*> graphics;
        std::vector<float> alphas;
        canvas->CollectGraphics(graphics, &alphas);
        // The two vectors run in parallel, so the last alpha belongs to the last graphic. -1 can't
        // be a real alpha and means the picture wasn't collected.
        return alphas.empty() || graphics.back() != &picture ? -1.0f : alphas.back();
    };
    // 0.5 * 0.5 from the groups. The picture's own 0.8 is not part of this figure, or it would be
    // 0.2.
    EXPECT_FLOAT_EQ(collected(), 0.25f);
    EXPECT_FLOAT_EQ(picture.GetAlpha(), 0.8f);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    innerGroup.SetEnabled(false);
    // The disabled inner group counts as 1, which leaves the outer 0.5.
    EXPECT_FLOAT_EQ(collected(), 0.5f);
    innerGroup.SetEnabled(true);
    outerGroup.SetAlpha(0);
    EXPECT_EQ(collected(), -1.0f) << "not drawn";
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "not tapped";
}

}  // namespace
}  // namespace brigade::test
