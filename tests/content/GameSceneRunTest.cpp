/*
 * Starts each level from 0 to 7 through the game scene with physics and navigation, runs it, and
 * fails on any error logged on the way. The fixture's log sink gathers the errors, and the test
 * reports them after checking that the right level stands.
 */
#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Settings.h"
#include "world/CityLevel.h"

namespace brigade::test {
namespace {

// Every shipped level started the way the game starts it and run for 600
// frames with nothing logged as an error.
class GameSceneRunTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Settings::UseMemory();
        // Installed before the test body creates the engine, so errors logged while the scene
        // loads are caught too.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The sink points into this fixture, so it is removed before the fixture goes away.
    void TearDown() override { Log::SetSink({}); }
    std::vector<std::string> errors;
};

TEST_P(GameSceneRunTest, RunsSixHundredFrames) {
    LevelsController::SetCurrentLevel(GetParam());
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<NavMesh>());
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);
    ASSERT_TRUE(LevelsController::Instance);
    // Until the game flow controller starts the level on creation, start it here.
    if (LevelsController::Instance->CurrentTemplateNumber() < 0) LevelsController::Instance->LoadLevel();
    EXPECT_EQ(LevelsController::Instance->CurrentTemplateNumber(), GetParam());

    // 600 steps of a sixtieth of a second make ten seconds of game time.
    for (int frame = 0; frame < 600; ++frame) engine.Frame(1.0f / 60.0f);

    int cities = 0;
    // Exactly one city shows that the level was built and was not loaded a second time on top of
    // itself.
    for (const auto& go : engine.scene().objects()) cities += go->GetComponent<CityLevel>() ? 1 : 0;
    EXPECT_EQ(cities, 1);
    EXPECT_TRUE(NavMesh::IsBuilt());
    ASSERT_NE(GameObject::FindWithTag("InterestsPoints"), nullptr);
    EXPECT_GT(GameObject::FindWithTag("InterestsPoints")->transform().childCount(), 0);
    // Each gathered line becomes a failure of its own, so one run shows them all.
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Levels, GameSceneRunTest, ::testing::Range(0, 8));

}  // namespace
}  // namespace brigade::test
