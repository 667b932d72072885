#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StickPilot.h"
#include "content/GameScene.h"
#include "feedback/SoundController.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/RecordingAudioService.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"

namespace brigade::test {
namespace {

// City 0 played to its level-end menu by the scripted finger, with every
// call to the audio service written down and stamped with the game time.
class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::UseMemory();
        Random::InitState(2024);
        LevelsController::SetCurrentLevel(0);
        audio = &Services::InstallAudio(std::make_unique<RecordingAudioService>());
    }
    void TearDown() override { Services::Reset(); }

    void Start() {
        engine.AddSystem(std::make_unique<InputSystem>(std::make_unique<StickPilot>()));
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<NavMesh>());
        GameScene::Install(engine);
        engine.LoadSceneNow(GameScene::INDEX);
        levelTime = LevelsController::Instance->CurrentLevelSettings()->levelTime;
    }

    // Frames until a frame after the level-end or game-over menu showed,
    // each call heard on the way kept as {time, call}.
    void PlayToTheMenu() {
        const float step = Time::fixedDeltaTime();
        int afterMenu = 0;
        for (int frame = 0; frame < static_cast<int>((levelTime + 4.0f) / step) && afterMenu < 2; ++frame) {
            const std::size_t before = audio->calls.size();
            engine.Frame(step);
            for (std::size_t i = before; i < audio->calls.size(); ++i) heard.push_back({Time::time(), audio->calls[i]});
            if (MenuController::instance && MenuController::instance->currentMenu) ++afterMenu;
        }
    }

    std::vector<std::pair<float, std::string>> Starting(const std::string& prefix) const {
        std::vector<std::pair<float, std::string>> out;
        for (const auto& h : heard)
            if (h.second.starts_with(prefix)) out.push_back(h);
        return out;
    }

    Engine engine;
    RecordingAudioService* audio = nullptr;
    int levelTime = 0;
    std::vector<std::pair<float, std::string>> heard;
};

TEST_F(GameSoundsTest, AWholeLevelSoundsEachMomentAsItHappens) {
    Start();
    PlayToTheMenu();
    ASSERT_TRUE(MenuController::instance && MenuController::instance->currentMenu);
    ASSERT_EQ(MenuController::instance->currentMenu->menuType, MenuTypes::LevelEnd);

    // The play music from the first frame, then the menus' loop, quieter, under the level-end menu.
    const auto music = Starting("music");
    ASSERT_GE(music.size(), 2u);
    EXPECT_EQ(music.front().second, "music MusicPlay 0.50");
    EXPECT_EQ(music.back().second, "music MusicMenu 0.25");

    // Pops as the chain grows, climbing in pitch and never falling while it only grows.
    const auto pops = Starting("effect Pop");
    ASSERT_GE(pops.size(), 5u);
    EXPECT_EQ(pops.front().second, "effect Pop0 0.60");
    EXPECT_NE(pops.back().second, pops.front().second) << "a longer chain pops higher";

    // The jet's loop while the water plays on a fire, the crackle louder near one.
    EXPECT_FALSE(Starting("loop WaterLoop 0.35").empty());
    const auto crackle = Starting("loop FireLoop");
    EXPECT_GT(crackle.size(), 3u) << "the crackle follows the distance";
    // A fire of the player's out: the hiss and chime, and the cheer of the rescued with it.
    const auto out = Starting("effect FireOut");
    const auto rescues = Starting("effect Rescue");
    ASSERT_FALSE(out.empty());
    ASSERT_FALSE(rescues.empty());
    EXPECT_EQ(out.front().first, rescues.front().first);

    // One tick for each of the last ten seconds, then the sting; no game-over sting.
    const auto ticks = Starting("effect Tick");
    ASSERT_EQ(ticks.size(), 10u);
    EXPECT_NEAR(ticks.front().first, static_cast<float>(levelTime - 10), 0.05f);
    const auto stings = Starting("effect LevelEnd");
    ASSERT_EQ(stings.size(), 1u);
    EXPECT_GE(stings.front().first, ticks.back().first);
    EXPECT_TRUE(Starting("effect GameOver").empty());
    EXPECT_TRUE(Starting("effect LeaderDown").empty());
    // The level over, the loops stop.
    EXPECT_EQ(Starting("loop WaterLoop").back().second, "loop WaterLoop 0.00");
    EXPECT_EQ(Starting("loop FireLoop").back().second, "loop FireLoop 0.00");

    // A button pressed on the menu taps.
    GameObject* next = nullptr;
    for (const auto& go : engine.scene().objects())
        if (go->name() == "NextButton") next = go.get();
    ASSERT_NE(next, nullptr);
    audio->calls.clear();
    next->GetComponent<Button>()->Press();
    EXPECT_EQ(audio->calls, std::vector<std::string>{"effect Tap 0.50"});
}

TEST_F(GameSoundsTest, SoundAndMusicSwitchedOffSilenceTheLevelFromTheNextFrame) {
    Start();
    const float step = Time::fixedDeltaTime();
    for (int frame = 0; frame < static_cast<int>(30.0f / step); ++frame) engine.Frame(step);
    Settings::SetInt(SoundController::SOUND_ENABLED_TAG, 0);
    Settings::SetInt(SoundController::MUSIC_ENABLED_TAG, 0);
    audio->calls.clear();
    engine.Frame(step);
    EXPECT_NE(std::find(audio->calls.begin(), audio->calls.end(), "stop effects"), audio->calls.end());
    EXPECT_NE(std::find(audio->calls.begin(), audio->calls.end(), "music  0.00"), audio->calls.end());
    audio->calls.clear();
    PlayToTheMenu();
    for (const auto& [time, call] : heard) EXPECT_TRUE(call.ends_with(" 0.00")) << call << " at " << time << " s";
}

}  // namespace
}  // namespace brigade::test
