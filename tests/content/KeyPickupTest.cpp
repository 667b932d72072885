#include <gtest/gtest.h>

#include "chests/Key.h"
#include "content/GameScene.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/storage/Settings.h"

namespace brigade::test {
namespace {

// The keys are equipped while the city is built; the level only exists once
// the flow controller has been created, so equipping from the scene recipe
// would find no key spots at all.
TEST(KeyPickupTest, EveryKeySpotOfAStartedCityIsAPickup) {
    Settings::UseMemory();
    LevelsController::SetCurrentLevel(0);
    Engine engine;
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);
    engine.Frame(1.0f / 60.0f);

    int spots = 0;
    for (const auto& go : engine.scene().objects()) {
        Transform* group = go->transform().parent();
        if (go->name() != "Key" || !group || group->gameObject().name() != "Keys") continue;
        ++spots;
        EXPECT_NE(go->GetComponent<Key>(), nullptr);
    }
    EXPECT_GT(spots, 0);
}

}  // namespace
}  // namespace brigade::test
