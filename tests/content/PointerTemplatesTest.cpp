/*
 * Checks the rival pointers on the HUD from two sides. The first test builds one pointer from its
 * template on an empty canvas and measures where the arrow and the disc end up. The second loads
 * the game scene and compares places in the canvas tree, since a graphic later in the tree is
 * drawn over an earlier one. Both read the finished layout, so a change in the template or in the
 * order the HUD is built shows here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/PointerTemplates.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/EnemyCompas.h"
#include "ui/EnemyCompassSpawner.h"
#include "ui/LeaderboardController.h"
#include "ui/UIController.h"

namespace brigade::test {
namespace {

// Where the graphic's local point lands on the canvas.
Vector2 OnCanvas(const Graphic& graphic, Vector2 local) {
    // Carries the turning, scale and offset of the graphic and its parents, so points of
    // differently turned graphics can be compared.
    return graphic.rectTransform()->localToCanvas().Apply(local);
}

TEST(PointerTemplatesTest, TheArrowPointsOutOfItsDiscTowardsTheTarget) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    scene.BeginBuild();
    GameObject& pointer =
        Instantiate(PointerTemplates::EnemyCompass(), Vector3::zero(), Quaternion::identity(), &canvas.transform());
    scene.EndBuild();
    // Unturned, the pointer aims along +x from its own place.
    RectTransform& place = *pointer.GetComponent<RectTransform>();
    // A place away from the origin, so an arrow laid out around the canvas corner instead of the
    // pointer would be noticed.
    place.SetCanvasPosition({540, 960});
    const EnemyCompas& compass = *pointer.GetComponent<EnemyCompas>();

    // The triangle picture has its tip in the middle of its bottom edge.
    const Rect picture = compass.pointerImage->rectTransform()->localRect();
    // In the picture's own space y is the bottom edge and y + height the top, so these are the two
    // ends of the arrow before it is turned.
    const Vector2 tip = OnCanvas(*compass.pointerImage, {picture.center().x, picture.y});
    const Vector2 base = OnCanvas(*compass.pointerImage, {picture.center().x, picture.y + picture.height});
    const Vector2 disc =
        OnCanvas(*compass.counterCircleImage, compass.counterCircleImage->rectTransform()->localRect().center());
    // The 10 units rule out an arrow that is flat or turned sideways, where tip and base would
    // have nearly the same x.
    EXPECT_GT(tip.x, base.x + 10) << "the tip leads, along +x";
    EXPECT_NEAR(tip.y, 960, 1e-2f);
    EXPECT_LT(disc.x, base.x) << "the disc trails behind the arrow";
    EXPECT_LE(tip.x, 540) << "and the tip stays inside the pointer's place on the border";
}

// Graphics draw in tree order: the index of `object` in a walk of the tree.
int DrawIndex(const Transform& root, const GameObject& object) {
    // Walks without recursion, a parent before its children. For a root with children A and B,
    // where A has a child A1, the order is root 0, A 1, A1 2, B 3.
    std::vector<const Transform*> stack{&root};
    for (int index = 0; !stack.empty(); ++index) {
        const Transform* t = stack.back();
        stack.pop_back();
        if (&t->gameObject() == &object) return index;
        // Pushed from last to first, because the stack gives back the latest one first and the
        // first child has to be visited next.
        for (auto c = t->children().rbegin(); c != t->children().rend(); ++c) stack.push_back(*c);
    }
    // Not under this root.
    return -1;
}

TEST(PointerTemplatesTest, PointersDrawUnderTheClockTheCountersAndTheLiveBoard) {
    Settings::UseMemory();
    LevelsController::SetCurrentLevel(0);
    Engine engine;
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);
    ASSERT_TRUE(GameController::instance);
    const UIController& hud = *GameController::instance->uiController;
    const Transform& canvas = *hud.transform().parent();
    const int pointers = DrawIndex(canvas, EnemyCompassSpawner::instance->gameObject());
    // Has to come before the comparisons: a spawner outside the canvas gives -1, which is below
    // any index and would pass them all. A missing cover gives -1 too, and fails.
    ASSERT_GE(pointers, 0);
    const struct {
        const char* label;
        const GameObject& object;
    } covers[] = {{"clock", hud.timerText->gameObject()},
                  {"kills", hud.killsText->gameObject()},
                  {"fires", hud.fireCompleteText->gameObject()},
                  {"live board", LeaderboardController::instance->gameObject()}};
    for (const auto& c : covers) EXPECT_LT(pointers, DrawIndex(canvas, c.object)) << c.label;
}

}  // namespace
}  // namespace brigade::test
