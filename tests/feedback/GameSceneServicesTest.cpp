/*
 * Builds the complete game scene with recording services installed and checks which device
 * services it starts by itself. The recorders must be in place before the scene loads, because its
 * components look for them as they start up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "content/GameScene.h"
#include "feedback/VibrationControllerBase.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/services/RecordingAttributionService.h"
#include "platform/services/RecordingVibrationService.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;

// The game scene as the program builds it: the device services it starts
// on its own, with nothing added by hand.
TEST(GameSceneServicesTest, TheSceneStartsAttributionOnceWithTheBuildsTokenAndReadiesTheVibrationService) {
    Settings::UseMemory();
    LevelsController::SetCurrentLevel(0);
    auto& attribution = Services::InstallAttribution(std::make_unique<RecordingAttributionService>());
    auto& vibration = Services::InstallVibration(std::make_unique<RecordingVibrationService>());
    {
        // The inner block destroys the engine and its scene before Services::Reset takes the
        // recorders away.
        Engine engine;
        GameScene::Install(engine);
        engine.LoadSceneNow(GameScene::INDEX);
        // Half a second of play, long enough to show that attribution starts once and not again on
        // later frames.
        for (int frame = 0; frame < 30; ++frame) engine.Frame(1.0f / 60.0f);

        EXPECT_EQ(attribution.starts, 1);
        ASSERT_TRUE(attribution.config);
        // The scene must pass on the token set at build time.
        EXPECT_EQ(attribution.config->appToken, BUILD_APP_TOKEN);
        EXPECT_EQ(attribution.config->environment, AttributionEnvironment::Production);
        ASSERT_TRUE(attribution.host) << "the service has its own host object in the scene";
        EXPECT_TRUE(VibrationControllerBase::instance);
        // An exact list: the service is made ready, and nothing vibrates unasked.
        EXPECT_THAT(vibration.calls, ElementsAre("init"));
    }
    Services::Reset();
}

}  // namespace
}  // namespace brigade::test
