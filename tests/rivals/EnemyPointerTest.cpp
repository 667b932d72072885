/*
 * Follows one captain's pointer from its appearance to its removal. The constructor gives the
 * shared resources a plain pointer template and adds the spawner with its container to the scene,
 * all before the test creates a captain. The test then steps frames and reads the pointer's
 * colour, its counter and the spawner's count of active pointers.
 */
#include "RivalFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/EnemyCompas.h"
#include "ui/EnemyCompassSpawner.h"

namespace brigade::test {
namespace {

// The real pointer spawner beside the captains, with a bare pointer look.
class EnemyPointerTest : public RivalFixture {
protected:
    EnemyPointerTest() {
        // The template is a name and a function that builds the parts onto a given root. The
        // pointer image sits on the root, while the counter's parts share one child object. The
        // function captures nothing, so it reaches the scene through Scene::Current() and does not
        // depend on this fixture.
        resources->enemyCompass = {"EnemyCompass", [](GameObject& root) {
                                       root.AddComponent<RectTransform>();
                                       EnemyCompas& compass = root.AddComponent<EnemyCompas>();
                                       compass.pointerImage = &root.AddComponent<Image>();
                                       GameObject& counter =
                                           Scene::Current().CreateGameObject("Counter", &root.transform());
                                       compass.counterTextRectTransform = &counter.AddComponent<RectTransform>();
                                       compass.counterCircleImage = &counter.AddComponent<Image>();
                                       compass.counterText = &counter.AddComponent<Text>();
                                   }};
        // The base fixture keeps no pointer to its canvas, so it is looked up by name; the base
        // constructor has already run and created it.
        GameObject* canvas = nullptr;
        for (const auto& go : engine.scene().objects())
            if (go->name() == "Canvas") canvas = go.get();
        GameObject& container = engine.scene().CreateGameObject("Compasses", &canvas->transform());
        container.AddComponent<RectTransform>().Stretch();
        spawner = &engine.scene().CreateGameObject("EnemyCompassSpawner").AddComponent<EnemyCompassSpawner>();
        spawner->compasesContainer = &container.transform();
    }

    // Looks at the first child only, which is enough while a single captain is in play; null when
    // the container is empty.
    EnemyCompas* Pointer() const {
        const auto& children = spawner->compasesContainer->children();
        return children.empty() ? nullptr : children.front()->gameObject().GetComponent<EnemyCompas>();
    }

    EnemyCompassSpawner* spawner = nullptr;
};

TEST_F(EnemyPointerTest, EveryCaptainGetsAPointerInItsColourThatLeavesWithIt) {
    // Behind the camera, so the captain itself is out of view.
    EnemyController& captain = Captain({0, 0, -60});
    Frames(1);
    // Stops the test here if there is no pointer, as everything below reads through it.
    ASSERT_EQ(spawner->compasesContainer->children().size(), 1u);
    EnemyCompas* pointer = Pointer();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->pointerImage->color(), captain.MainColor().color());
    EXPECT_EQ(spawner->currentActiveCompassesCount, 1);

    Grow(*captain.leaderController, 2);
    Frames(1);
    EXPECT_EQ(pointer->counterText->text(), "3") << "the captain and its two followers";

    captain.DestroyEnemy();
    Frames(2);
    EXPECT_TRUE(spawner->compasesContainer->children().empty());
    EXPECT_EQ(spawner->currentActiveCompassesCount, 0) << "its place is free for the next captain";
}

}  // namespace
}  // namespace brigade::test
