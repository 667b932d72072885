/*
 * Checks the two ways the game makes a device buzz: HapticsController, a plain object that plays
 * named kinds of haptics, and VibrationControllerBase, a scene component that forwards to the
 * vibration service. Recording services write down each call as text, so the tests compare the
 * order of calls as well as their content. One stored setting governs both controllers, and it is
 * kept in memory here so that tests leave nothing behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/HapticsController.h"
#include "feedback/VibrationControllerBase.h"
#include "platform/core/Engine.h"
#include "platform/services/RecordingHapticsService.h"
#include "platform/services/RecordingVibrationService.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"

namespace brigade::test {
namespace {

using Calls = std::vector<std::string>;

class HapticsControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::UseMemory(); }
    void TearDown() override { Services::Reset(); }
    // Declared before the controller, so the recorder is already installed when the controller is
    // built.
    RecordingHapticsService& haptics = Services::InstallHaptics(std::make_unique<RecordingHapticsService>());
    HapticsController controller;
};

TEST_F(HapticsControllerTest, UnsupportedDeviceTakesThePlainVibrationPath) {
    controller.VibrateFailure();
    // The order matters: haptics are switched on and anything still playing is stopped before
    // support is asked about. Without support, one plain vibration stands in for the named kind.
    EXPECT_EQ(haptics.calls, (Calls{"active on", "stop all", "is supported", "plain vibration"}));
}

TEST_F(HapticsControllerTest, SupportedDevicePlaysTheNamedKindAlone) {
    haptics.supported = true;
    struct Case {
        // A pointer to a member function, so one loop can run every named operation on the same
        // controller.
        void (HapticsController::*operation)();
        const char* played;
    };
    const Case cases[] = {
        {&HapticsController::VibrateSelection, "play selection"},
        {&HapticsController::VibrateSuccess, "play success"},
        {&HapticsController::VibrateWarning, "play warning"},
        {&HapticsController::VibrateFailure, "play failure"},
        {&HapticsController::VibrateLightImpact, "play light impact"},
        {&HapticsController::VibrateMediumImpact, "play medium impact"},
        {&HapticsController::VibrateHeavyImpact, "play heavy impact"},
        {&HapticsController::VibrateRigid, "play rigid impact"},
        {&HapticsController::VibrateSoft, "play soft impact"},
    };
    for (const Case& c : cases) {
        // The recorder keeps adding to its list, so without this the second case would see the
        // first one's calls too.
        haptics.calls.clear();
        (controller.*c.operation)();
        // Comparing the full list also proves that the plain vibration is not played on top of the
        // named kind.
        EXPECT_EQ(haptics.calls, (Calls{"active on", "stop all", "is supported", c.played}));
    }
}

TEST_F(HapticsControllerTest, SettingSwitchesHapticsAndVibrationsOff) {
    Settings::SetInt(HapticsController::HAPTICS_ENABLED_TAG, 0);
    controller.Vibrate(HapticKind::SoftImpact);
    // Switched off, the controller leaves the service wholly alone: not even "active on" is
    // recorded.
    EXPECT_TRUE(haptics.calls.empty());

    Engine engine;
    auto& vibration = Services::InstallVibration(std::make_unique<RecordingVibrationService>());
    auto& base = engine.scene().CreateGameObject("Vibration").AddComponent<VibrationControllerBase>();
    base.PopVibration();
    engine.Frame(0.02f);
    // The setting silences the pop but not the setup, so the service is ready if the player
    // switches vibration on later.
    EXPECT_EQ(vibration.calls, (Calls{"init"}));

    // The same controller works again at once, which shows that the setting is read on each call
    // and not remembered.
    Settings::SetInt(HapticsController::HAPTICS_ENABLED_TAG, 1);
    controller.Vibrate(HapticKind::SoftImpact);
    EXPECT_FALSE(haptics.calls.empty());
}

TEST(VibrationControllerBaseTest, PublishesItselfInitialisesBeforeItsFirstFrameAndForwards) {
    Settings::UseMemory();
    Engine engine;
    auto& vibration = Services::InstallVibration(std::make_unique<RecordingVibrationService>());
    auto& base = engine.scene().CreateGameObject("Vibration").AddComponent<VibrationControllerBase>();
    // The instance is set as soon as the component is added, while the service is first touched in
    // the frame that follows.
    EXPECT_EQ(VibrationControllerBase::instance, &base);
    EXPECT_TRUE(vibration.calls.empty());
    engine.Frame(0.02f);

    base.VibrateDeafault();  // a desktop is no phone: nothing
    base.PopVibration();
    base.PeekVibration();
    base.NopeVibration();
    base.AndroidCustomVibrationDuration(40);
    // The four numbers must arrive in this order. The caller gives no repeat value, and the
    // service is handed -1 for it.
    const std::int64_t pattern[] = {0, 100, 50, 200};
    base.AndroidCustomVibrationPattern(pattern);
    // Five calls were made after "init" besides the default one, and the list holds exactly those
    // five, in order.
    EXPECT_EQ(vibration.calls, (Calls{"init", "pop", "peek", "nope", "vibrate 40", "pattern 0,100,50,200 repeat -1"}));
    Services::Reset();
}

}  // namespace
}  // namespace brigade::test
