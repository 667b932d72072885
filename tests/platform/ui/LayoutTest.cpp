/*
 * Rects are built from anchors, pivots, offsets and transforms, and their computed place on the
 * canvas is compared with values worked out by hand. The chain checked runs from the screen size
 * to the canvas scale, then through each parent's rect and transform down to the child.
 * World-space canvases skip the screen and use their own units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/core/Transform.h"

namespace brigade::test {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(CanvasScaleTest, ReferenceLayoutAlwaysFitsTheScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width / 1080 and height / 1920: 1920 x 1080 gives min(1.78,
    // 0.5625), limited by height, and 1080 x 2400 gives min(1, 1.25), limited by width.
    for (const Case& c : {Case{1080, 1920, 1}, Case{540, 960, 0.5f}, Case{1080, 2400, 1}, Case{1920, 1080, 0.5625f}})
        EXPECT_FLOAT_EQ(Canvas::OverlayScaleFactor(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsAndPivotPlaceTheRectOnAScaledScreen) {
    Screen::SetSize(540, 960);
    RectTransform& corner = Element("Corner", {20, -30}, {200, 100});
    corner.anchorMin = corner.anchorMax = corner.pivot = {0, 1};  // top-left
    // The anchor is the screen's top-left, (0, 960). At scale 0.5 the offset moves the corner to
    // (10, 945), and the height of 50 puts the lower edge at 895.
    EXPECT_EQ(corner.canvasRect(), (Rect{10, 960 - 15 - 50, 100, 50}));

    RectTransform& strip = Element("Strip", {}, {});
    strip.Stretch({40, 0}, {40, 1720});  // across the bottom, 200 high, 40 in from each side
    EXPECT_EQ(strip.canvasRect(), (Rect{20, 0, 500, 100}));
    // size() stays in reference units, while canvasRect() is in screen pixels.
    EXPECT_EQ(strip.size(), Vector2(1000, 200));

    // A child laid out in the strip's rect, at its right edge.
    RectTransform& badge = Element("Badge", {0, 0}, {100, 100}, &strip.transform());
    badge.anchorMin = badge.anchorMax = {1, 0.5f};
    badge.pivot = {1, 0.5f};
    EXPECT_EQ(badge.canvasRect(), (Rect{470, 25, 50, 50}));
}

TEST_F(LayoutTest, TransformScaleRotationAndOffsetApplyAboutThePivot) {
    RectTransform& parent = Element("Parent", {}, {400, 400});
    parent.transform().SetLocalScale({2, 2, 1});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    RectTransform& child = Element("Child", {100, 0}, {50, 20}, &parent.transform());
    child.transform().SetLocalPosition({0, 10, 0});

    // (100, 10) in the parent, scaled by 2 and turned a quarter: (-20, 200) from the centre.
    ExpectNear(child.canvasPosition(), {540 - 20, 960 + 200});
    // Doubled to 100 x 40 and turned a quarter, the child has upright bounds of 40 x 100.
    const Rect bounds = child.canvasRect();
    EXPECT_NEAR(bounds.width, 40, 1e-3f);
    EXPECT_NEAR(bounds.height, 100, 1e-3f);
    EXPECT_TRUE(child.ContainsCanvasPoint({540 - 20 + 19, 960 + 200 + 49}));
    EXPECT_FALSE(child.ContainsCanvasPoint({540 - 20 + 21, 960 + 200}));

    // Placing by screen point changes only anchoredPosition.
    child.SetCanvasPosition({540, 960 + 400});
    ExpectNear(child.canvasPosition(), {540, 960 + 400});
    // The target is (0, 400) from the centre. Undoing the turn gives (400, 0), halving gives (200,
    // 0), and taking off the local offset (0, 10) leaves (200, -10).
    ExpectNear(child.anchoredPosition, {200, -10});

    parent.transform().SetLocalScale({0, 0, 1});  // squashed flat: nothing to hit, no division by zero
    EXPECT_FALSE(child.ContainsCanvasPoint(child.canvasPosition()));
}

TEST_F(LayoutTest, WorldCanvasLaysOutInItsOwnPlane) {
    GameObject& bar = engine.scene().CreateGameObject("Bar");
    auto& rect = bar.AddComponent<RectTransform>();
    rect.sizeDelta = {2, 0.5f};
    bar.transform().SetPosition({10, 3, 0});
    RectTransform& fill = Element("Fill", {0, 0}, {1, 0.5f}, &bar.transform());
    fill.anchorMin = fill.anchorMax = fill.pivot = {0, 0.5f};
    EXPECT_EQ(fill.canvas(), nullptr);
    // Made a canvas after its children were first laid out.
    auto& world = bar.AddComponent<Canvas>();
    world.renderMode = CanvasRenderMode::WorldSpace;

    EXPECT_FLOAT_EQ(world.scaleFactor(), 1);
    // Bar is 2 wide about its own origin, so Fill starts at its left edge, -1, whatever the screen
    // size.
    EXPECT_EQ(fill.canvasRect(), (Rect{-1, -0.25f, 1, 0.5f}));
    EXPECT_EQ(world.CanvasToWorld({-1, 0}), Vector3(9, 3, 0));
    EXPECT_EQ(fill.canvas(), &world);
}

}  // namespace
}  // namespace brigade::test
