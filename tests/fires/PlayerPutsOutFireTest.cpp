#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "fires/RescuedMobSpawner.h"
#include "flow/GameController.h"
#include "flow/GameData.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "teams/MobController.h"
#include "ui/UIController.h"
#include "world/CityBuilding.h"

namespace brigade::test {
namespace {

// Counts mobs that are still in the rescued state. They turn into pedestrians once their run is
// over, so the count has to be taken soon after the fire goes out.
int CountRescued(Scene& scene) {
    int n = 0;
    for (Component* c : scene.components())
        if (auto* mob = dynamic_cast<MobController*>(c)) n += mob->MobType() == MobTypes::Rescued ? 1 : 0;
    return n;
}

// The whole game: the player's leader is set down facing a burning building
// and sprays it until the fire is out.
TEST(PlayerPutsOutFireTest, TheLeadersJetPutsOutAFireAndTheHudCountsIt) {
    Settings::UseMemory();
    // Has to come before the scene loads, and after the switch to memory settings so that the
    // value lands there. The tutorial would hold the game paused.
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    LevelsController::SetCurrentLevel(1);
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<NavMesh>());
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);
    for (int i = 0; i < 3; ++i) engine.Frame(Time::fixedDeltaTime());

    ASSERT_TRUE(PlayerController::instance);
    ASSERT_TRUE(CityFirestController::instance);
    // Kept as a copy because a building leaves the director's list when its fire goes out.
    const std::vector<BuildingFireController*> burning = CityFirestController::instance->BuildingsOnFire();
    ASSERT_FALSE(burning.empty());
    BuildingFireController& fire = *burning.front();
    const CityBuilding& building = *fire.GetComponent<CityBuilding>();

    // On the ground just out from the wall the building faces along its forward.
    const Transform& b = fire.transform();
    Vector3 foot = b.position() + b.forward() * (building.footprint.y / 2 + 1.0f);
    // The building's position is at roof height, so the leader has to be brought down to the
    // ground.
    foot.y = 0;
    Transform& leader = PlayerController::instance->Transform();
    leader.SetPosition(foot);
    // The building's forward points out of the wall, so its negative turns the leader towards the
    // fire.
    leader.SetRotation(Quaternion::LookRotation(-b.forward()));

    const int firesBefore = GameData::PlayerFireCompleteCount();
    const int rescuedBefore = CountRescued(engine.scene());
    // The limit is 1800 frames, which at 0.02 s each is 36 seconds of game time. A fire that
    // outlasts it fails the assertion below, which prints the health left.
    for (int step = 0; step < 60 * 30 && fire.FireEnable(); ++step) engine.Frame(Time::fixedDeltaTime());
    ASSERT_FALSE(fire.FireEnable()) << "health left " << fire.FireHealthCur();

    EXPECT_EQ(PlayerController::instance->FiresComplete(), 1);
    EXPECT_EQ(GameData::PlayerFireCompleteCount(), firesBefore + 1);
    // A lower bound, because the building's size isn't fixed here: a small one has a prize of 10,
    // larger ones pay more, and each whole second of spraying adds a point.
    EXPECT_GE(PlayerController::instance->Score(), 10);
    const int expectedRescued = RescuedMobSpawner::RescuedCount(fire.buildingType);
    EXPECT_EQ(CountRescued(engine.scene()), rescuedBefore + expectedRescued);
    // The HUD's counter bumps to the new total once its tween is through.
    for (int i = 0; i < 60; ++i) engine.Frame(Time::fixedDeltaTime());
    ASSERT_TRUE(GameController::instance && GameController::instance->uiController);
    EXPECT_EQ(GameController::instance->uiController->fireCompleteText->text(), std::to_string(firesBefore + 1));
}

}  // namespace
}  // namespace brigade::test
