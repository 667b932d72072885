/*
 * Drives the pause menu the way a player does, through finger events fed into the input system of
 * a running game scene. Tap finds a named object, presses and releases at its middle and runs a
 * frame after each event, so a button that is hidden or covered cannot pass. What follows is read
 * from the game's clock, the stored settings and the objects showing. Pausing stops that clock, so
 * the fixture counts frames to let time pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/GameScene.h"
#include "feedback/HapticsController.h"
#include "feedback/SoundController.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "ui/MenuController.h"
#include "ui/PauseMenu.h"

namespace brigade::test {
namespace {

// The game scene of city 0 on a phone-sized screen, touched only by the
// taps the test makes, each at the middle of a named object on screen.
class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::UseMemory();
        Random::InitState(7);
        LevelsController::SetCurrentLevel(0);
        // Set before the scene loads, so the first layout is already made for this screen.
        Screen::SetSize(540, 960);
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        auto feed = std::make_unique<InputFeed>();
        // The raw pointer has to be taken before the move below, which hands the feed over to the
        // input system.
        _feed = feed.get();
        engine.AddSystem(std::make_unique<InputSystem>(std::move(feed)));
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<NavMesh>());
        GameScene::Install(engine);
        engine.LoadSceneNow(GameScene::INDEX);
    }
    void TearDown() override {
        // The sink writes into this fixture's errors, which are gone before the engine is, so it
        // is removed here while both still exist.
        Log::SetSink({});
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }

    void Run(float seconds) {
        // Counts frames instead of watching Time::time(), which stands still during a pause and
        // would keep such a loop running forever. The division is cut down to whole frames.
        for (int i = 0; i < static_cast<int>(seconds / Time::fixedDeltaTime()); ++i)
            engine.Frame(Time::fixedDeltaTime());
    }

    GameObject* Find(const std::string& name) {
        for (const auto& go : engine.scene().objects())
            if (go->name() == name && !go->IsDestroyed()) return go.get();
        // Returns null where nothing is found, since absence is a valid answer for Showing; Tap
        // turns it into a failure.
        return nullptr;
    }

    bool Showing(const std::string& name) {
        GameObject* go = Find(name);
        // False both for an object that does not exist and for one hidden by itself or by a
        // parent.
        return go && go->activeInHierarchy();
    }

    // A finger down and up on the object's middle, a frame apart.
    void Tap(const std::string& name) {
        GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        // A finger on a hidden button would do nothing, and the test would fail later for a reason
        // harder to see.
        ASSERT_TRUE(go->activeInHierarchy()) << name << " is not showing";
        const Rect r = go->GetComponent<RectTransform>()->canvasRect();
        const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        // Down and up carry the same finger number and place, which makes them one tap; the frame
        // between them lets the press be handled before the release.
        _feed->Push(InputEvent::Finger(InputEvent::Kind::Down, 1, at));
        engine.Frame(Time::fixedDeltaTime());
        _feed->Push(InputEvent::Finger(InputEvent::Kind::Up, 1, at));
        engine.Frame(Time::fixedDeltaTime());
    }

    Engine engine;
    std::vector<std::string> errors;

private:
    // Owned by the input system inside engine, so it is usable as long as engine is.
    InputFeed* _feed = nullptr;
};

TEST_F(PauseMenuTest, TheHudButtonPausesAndTheMenuResumesRestartsAndOpensTheSettings) {
    Run(1);
    ASSERT_TRUE(PauseMenu::instance);
    EXPECT_FALSE(Showing("PausePanel"));
    EXPECT_FALSE(Showing("SettingsPanel"));

    Tap("PauseButton");
    ASSERT_TRUE(PauseMenu::instance->Paused());
    EXPECT_TRUE(Showing("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    // Both are read after the pause took hold, so nothing at all may change from here on.
    const float frozenAt = Time::time();
    const Vector3 leaderAt = PlayerController::instance->transform().position();
    // A second's worth of frames is still run, though no game time passes in them.
    Run(1);
    EXPECT_EQ(Time::time(), frozenAt) << "the game's clock stands still while paused";
    EXPECT_EQ(PlayerController::instance->transform().position(), leaderAt);

    // Settings and back: the toggles store their keys at once.
    Tap("SettingsButton");
    EXPECT_TRUE(Showing("SettingsPanel"));
    EXPECT_FALSE(Showing("PausePanel"));
    Tap("SoundToggle");
    Tap("VibrationToggle");
    // The default is 1, so a 0 can only come from the tap having stored it.
    EXPECT_EQ(Settings::GetInt(SoundController::SOUND_ENABLED_TAG, 1), 0);
    // The sound toggle must leave the music's own key alone.
    EXPECT_EQ(Settings::GetInt(SoundController::MUSIC_ENABLED_TAG, 1), 1);
    EXPECT_FALSE(HapticsController::HapticsEnabled());
    // The caption is the toggle's first child, so the order of its children matters here.
    EXPECT_EQ(Find("SoundToggle")->transform().GetChild(0).gameObject().GetComponent<Text>()->text(), "Sound: off");
    Tap("BackButton");
    EXPECT_TRUE(Showing("PausePanel"));

    Tap("ResumeButton");
    EXPECT_FALSE(PauseMenu::instance->Paused());
    EXPECT_FALSE(Showing("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    // The scale alone does not show that the game moves on; the clock has to pass the frozen
    // moment.
    Run(0.5f);
    EXPECT_GT(Time::time(), frozenAt);

    // Restart from the pause: a fresh level that runs, not one frozen.
    Tap("PauseButton");
    ASSERT_TRUE(PauseMenu::instance->Paused());
    // The id is kept rather than the pointer: the old leader goes with its level, and a new one
    // could be given the same address.
    const int oldLeader = PlayerController::instance->GetInstanceID();
    Tap("RestartButton");
    Run(0.1f);
    ASSERT_TRUE(PauseMenu::instance);
    EXPECT_FALSE(PauseMenu::instance->Paused());
    // The restart was made at scale 0, so it has to put the scale back or the new level would
    // stand still.
    EXPECT_EQ(Time::timeScale(), 1);
    ASSERT_TRUE(PlayerController::instance);
    EXPECT_NE(PlayerController::instance->GetInstanceID(), oldLeader) << "the level started again";
    EXPECT_EQ(Settings::GetInt(SoundController::SOUND_ENABLED_TAG, 1), 0) << "the settings outlive the level";
}

TEST_F(PauseMenuTest, OnceALevelEndingMenuShowsThereIsNothingToPause) {
    Run(0.5f);
    ASSERT_TRUE(Showing("PauseButton"));
    // Opened directly, without waiting for a level to end.
    MenuController::instance->ShowMenu(MenuTypes::GameOver);
    Run(0.1f);
    EXPECT_FALSE(Showing("PauseButton"));
    PauseMenu::instance->Pause();  // as Esc or a lost focus would
    // Hiding the button is not enough, as Pause can be reached without it; the call itself has to
    // do nothing.
    EXPECT_FALSE(PauseMenu::instance->Paused());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseMenuTest, ThePauseButtonIsTouchSizedInTheTopRightCornerClearOfTheBoard) {
    // Judged at the 1080 x 1920 reference, where the layout is authored.
    Screen::SetSize(1080, 1920);
    // The scene was laid out for the smaller screen, so a few frames pass for the layout to follow
    // the new size.
    Run(0.1f);
    const Rect button = Find("PauseButton")->GetComponent<RectTransform>()->canvasRect();
    EXPECT_GE(button.width, 96);
    EXPECT_GE(button.height, 96);
    // The button's left edge has to lie beyond 810 of the 1080 units.
    EXPECT_GT(button.x, 1080 * 0.75f) << "at the right edge";
    for (const char* above : {"Kills", "Fires"}) {
        const Rect counter = Find(above)->GetComponent<RectTransform>()->canvasRect();
        // One must end before the other begins, whichever is higher, so the check does not depend
        // on which way y runs.
        EXPECT_TRUE(button.y + button.height <= counter.y || counter.y + counter.height <= button.y) << above;
    }
    const Rect board = Find("LiveBoard")->GetComponent<RectTransform>()->canvasRect();
    EXPECT_TRUE(board.x + board.width <= button.x) << "the board is on the left";
}

}  // namespace
}  // namespace brigade::test
