/*
 * Plays the game scene in simulated frames of 0.02 s and checks how a level starts, counts down
 * and ends. The scene recipe builds the singletons anew at each load, so a test sets the saved
 * flags, levelTime and hasSettings before it calls Start. Analytics, haptics, the LevelEnd
 * listener and the confetti template write to one global log, from which the order of the ending's
 * steps is read. Tests then move time with Advance or AdvanceUntil and compare game times, the
 * clock text and the menu shown.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/GameScreens.h"
#include "feedback/AppEventsManager.h"
#include "flow/AgainButton.h"
#include "flow/EventController.h"
#include "flow/Finish.h"
#include "flow/GameController.h"
#include "flow/GameData.h"
#include "flow/LevelsController.h"
#include "flow/LevelsData.h"
#include "platform/animation/TweenSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/services/RecordingHapticsService.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/EffectsController.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"
#include "ui/UIController.h"
#include "world/SceneResources.h"

namespace brigade::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What the level's end touches, in the order it happened.
std::vector<std::string> g_log;
// Number of running routines when LevelEnd was last heard. The confetti template compares against
// it to tell whether the menu's routine was started in between.
int g_routinesAtHub = 0;
std::vector<float> g_levelEndTimes;

// Keeps the recording of the base class and adds the event to the shared log with its level
// number, as in "Level Started 5".
struct LoggedAnalytics : RecordingAnalyticsService {
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     const AnalyticsParameters& parameters) override {
        RecordingAnalyticsService::LogAppEvent(name, valueToSum, parameters);
        g_log.push_back(fmt::format("{} {}", name, parameters.at(AppEventsManager::LEVEL_NUMBER_PARAMETER)));
    }
};

// Writes to the log in place of the base class's recording, so a haptic can be placed among the
// other steps, as in "haptic failure".
struct LoggedHaptics : RecordingHapticsService {
    void PlayHaptic(HapticKind kind) override { g_log.push_back(std::string("haptic ") + HapticKindName(kind)); }
};

// Stands for every component of the level that stops on the hub's LevelEnd.
class HubListener : public Component {
public:
    void OnCreated() override { EventController::LevelEnd.Subscribe(this, &HubListener::OnLevelEnd); }
    void OnDestroyed() override { EventController::LevelEnd.Unsubscribe(this, &HubListener::OnLevelEnd); }
    // Takes the routine count and the game time at the moment of the raise; read after the frame,
    // the count would already include the menu's routine.
    void OnLevelEnd() {
        g_log.push_back("LevelEnd");
        g_routinesAtHub = Scheduler::Current().RoutineCount();
        g_levelEndTimes.push_back(Time::time());
    }
};

// The game scene's singletons over empty level templates whose countdown
// lasts `levelTime` seconds.
class GameControllerTest : public ::testing::Test {
protected:
    // The settings move to memory, where neither the tutorial flag nor a level is saved yet. The
    // logs are globals shared by the tests, so they are emptied here.
    void SetUp() override {
        Settings::UseMemory();
        Services::InstallAnalytics(std::make_unique<LoggedAnalytics>());
        Services::InstallHaptics(std::make_unique<LoggedHaptics>()).supported = true;
        Resources::SetTemplateFactory(
            "Levels",
            [](const std::string& name, const std::filesystem::path&, std::string&) -> std::optional<ObjectTemplate> {
                // An object that has the level's name and nothing in it, so no level content can
                // end the level or add lines to the log.
                return ObjectTemplate{name, [](GameObject&) {}};
            });
        g_log.clear();
        g_levelEndTimes.clear();
        engine.AddSystem(std::make_unique<TweenSystem>());
        // Build runs at each load and not here, so levelTime and hasSettings may still be changed
        // until then, and again before a reload.
        engine.SetSceneRecipe(0, [this] { Build(); });
    }
    void TearDown() override {
        // The factory and the services are global and would otherwise carry over into the next
        // test.
        Resources::SetTemplateFactory("Levels", {});
        Services::Reset();
    }

    // Creates the scene in dependency order: the settings and the levels controller come before
    // the screens built from it, and GameController comes last with the HUD handed to it.
    // Overwriting screens makes it point at the objects of the newest scene after a reload.
    void Build() {
        Scene& scene = Scene::Current();
        LevelsData& data = scene.CreateGameObject("LevelsData").AddComponent<LevelsData>();
        // Eight equal entries, so the countdown is the same whichever template is played. Without
        // them the list stays empty and the level has no setting to read.
        if (hasSettings) data.levelSettings.assign(8, LevelSetting{levelTime});
        LevelsController& levels = scene.CreateGameObject("LevelsController").AddComponent<LevelsController>();
        SceneResources& resources = scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
        resources._confetti = {"Confetti", [](GameObject&) {
                                   // The builder runs when the effect is instantiated. More
                                   // routines than at LevelEnd mean that the menu's routine was
                                   // started before the confetti.
                                   g_log.push_back(Scheduler::Current().RoutineCount() > g_routinesAtHub
                                                       ? "menu requested"
                                                       : "no menu yet");
                                   g_log.push_back("confetti");
                               }};
        scene.CreateGameObject("AppEventsManager").AddComponent<AppEventsManager>();
        screens = GameScreens::Build(levels);
        scene.CreateGameObject("EffectsController").AddComponent<EffectsController>();
        scene.CreateGameObject("Listener").AddComponent<HubListener>();
        scene.CreateGameObject("GameController").AddComponent<GameController>().uiController = screens.hud;
    }
    // Loads the level and runs its first frame.
    void Start() {
        engine.LoadSceneNow(0);
        engine.Frame(STEP);
    }
    void Advance(float seconds) {
        // The small margin keeps rounding in the summed steps from adding a frame: 0.04 s gives
        // exactly two frames, at t = 0 and 0.02.
        for (float t = 0; t < seconds - 1e-4f; t += STEP) engine.Frame(STEP);
    }
    // Runs until the condition holds (at most `limit` seconds) and returns the game time then.
    template <class F>
    float AdvanceUntil(F condition, float limit) {
        // The condition is tested before each frame, so one that already holds costs no time.
        // Reaching the limit is not reported: the caller must check the outcome itself.
        for (float t = 0; t < limit && !condition(); t += STEP) engine.Frame(STEP);
        return Time::time();
    }
    // Reads a missing controller and a controller without an open menu alike as None, so it can be
    // polled right after a load.
    static MenuTypes ShownMenu() {
        const Menu* menu = MenuController::instance ? MenuController::instance->currentMenu.get() : nullptr;
        return menu ? menu->menuType : MenuTypes::None;
    }
    std::string Clock() const { return screens.hud->timerText->text(); }
    GameController& game() { return *GameController::instance; }

    static constexpr float STEP = 0.02f;
    int levelTime = 60;
    bool hasSettings = true;
    Engine engine;
    GameScreens screens;
};

TEST_F(GameControllerTest, CountdownShowsEverySecondAndEndsTheLevelAfterLevelTimeSeconds) {
    // A stored 0 marks the tutorial as seen, so the level starts unpaused and the clock runs from
    // the first frame.
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    Start();
    const float firstFrame = Time::time();
    std::vector<std::string> shown{Clock()};
    // The bound of 70 s ends the loop if the level never does; the assertion below then fails
    // instead of the test hanging.
    while (g_levelEndTimes.empty() && Time::time() < 70) {
        engine.Frame(STEP);
        // Notes the text only when it changes, so a skipped second would shorten the list and a
        // wrong text would lengthen it. From 60 down to 0 there are 61 texts, and shown[50] is 60
        // - 50 = 10 seconds.
        if (Clock() != shown.back()) shown.push_back(Clock());
    }
    ASSERT_EQ(g_levelEndTimes.size(), 1u);
    const float levelEndAt = g_levelEndTimes.front();
    // The tolerance is one and a half frames, since the end can be noticed only on a frame.
    EXPECT_NEAR(levelEndAt - firstFrame, 60.0f, 0.03f);
    ASSERT_EQ(shown.size(), 61u);
    EXPECT_EQ(shown.front(), "1:00");
    EXPECT_EQ(shown[1], "0:59");
    EXPECT_EQ(shown[50], "0:10");
    EXPECT_EQ(shown.back(), "0:00");  // shown in the step that ends the level

    const float menuAt = AdvanceUntil([] { return ShownMenu() == MenuTypes::LevelEnd; }, 3.0f);
    EXPECT_NEAR(menuAt - levelEndAt, GameController::LEVEL_END_MENU_DELAY, 0.03f);
    // Runs on well past the menu to show that the finished countdown does not raise LevelEnd
    // again.
    Advance(3.0f);
    EXPECT_EQ(g_levelEndTimes.size(), 1u);
}

TEST_F(GameControllerTest, LevelTimeOfZeroOrLessEndsTheLevelAtTheFirstStep) {
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    // The second round reloads the scene with the new levelTime, so the old menu is gone and the
    // delay is measured afresh. The recorded times must be cleared by hand, as a reload leaves the
    // globals alone.
    for (int time : {0, -5}) {
        g_levelEndTimes.clear();
        levelTime = time;
        Start();
        EXPECT_EQ(g_levelEndTimes.size(), 1u) << time;
        const float menuAt = AdvanceUntil([] { return ShownMenu() == MenuTypes::LevelEnd; }, 3.0f);
        EXPECT_NEAR(menuAt - g_levelEndTimes.front(), GameController::LEVEL_END_MENU_DELAY, 0.03f) << time;
    }
}

TEST_F(GameControllerTest, AnHourAndMoreCountsDownLikeAnyOtherTime) {
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    levelTime = 4000;
    Start();
    // Minutes are not folded into hours: 4000 = 66 * 60 + 40, and two seconds later 3998 gives
    // 66:38.
    EXPECT_EQ(Clock(), "66:40");
    Advance(2.0f);
    EXPECT_EQ(Clock(), "66:38");
    EXPECT_TRUE(g_levelEndTimes.empty());
}

TEST_F(GameControllerTest, ALevelWithoutSettingsSaysSoAndEndsAfterTheFallbackTime) {
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    hasSettings = false;
    std::vector<std::string> errors;
    // The sink writes into a local vector, so it is taken out again as soon as the scene has
    // started.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Start();
    Log::SetSink({});
    EXPECT_THAT(errors,
                Contains(HasSubstr(fmt::format("the level has no settings, so it ends after the fallback {} seconds",
                                               LevelSetting::FALLBACK_LEVEL_TIME))));
    const float firstFrame = Time::time();
    // This text is right only while the fallback time is a whole number of minutes.
    EXPECT_EQ(Clock(), fmt::format("{}:00", LevelSetting::FALLBACK_LEVEL_TIME / 60));
    AdvanceUntil([] { return !g_levelEndTimes.empty(); }, LevelSetting::FALLBACK_LEVEL_TIME + 2.0f);
    ASSERT_EQ(g_levelEndTimes.size(), 1u);
    EXPECT_NEAR(g_levelEndTimes.front() - firstFrame, LevelSetting::FALLBACK_LEVEL_TIME, 0.03f);
}

TEST_F(GameControllerTest, TutorialHoldsTheClockUntilTheFirstSteeringAndIsSeenOnce) {
    levelTime = 3;
    Start();
    EXPECT_TRUE(game().GamePaused());
    EXPECT_TRUE(screens.hud->tutorialPanel->activeSelf());
    // Longer than the whole level of 3 s, yet the clock has not moved. The odd half second makes
    // the release below fall between two beats of the countdown.
    Advance(5.5f);
    EXPECT_EQ(Clock(), "0:03");
    EXPECT_TRUE(g_levelEndTimes.empty());

    game().HideTutorByStartMove();
    const float unpausedAt = Time::time();
    EXPECT_FALSE(game().GamePaused());
    EXPECT_FALSE(screens.hud->tutorialPanel->activeSelf());
    EXPECT_EQ(Settings::GetInt(GameController::SHOW_TUTOR_TAG, 1), 0);
    // Counting resumes on the countdown's own beat: three counted seconds.
    AdvanceUntil([] { return !g_levelEndTimes.empty(); }, 5.0f);
    ASSERT_EQ(g_levelEndTimes.size(), 1u);
    // The first counted beat comes up to one second after the release, so three counts take more
    // than 2 s and at most 3 s, with one frame of slack.
    EXPECT_GT(g_levelEndTimes.front() - unpausedAt, 2.0f);
    EXPECT_LE(g_levelEndTimes.front() - unpausedAt, 3.0f + STEP);

    // "Next" leads into a level that starts unpaused.
    AdvanceUntil([] { return ShownMenu() == MenuTypes::LevelEnd; }, 2.0f);
    Advance(0.5f);
    // A Ref turns empty when its object is destroyed, which is how the test sees that the old
    // scene is gone.
    Ref<GameController> finished = GameController::instance;
    Transform* nextObject = screens.menus->transform().Find("LevelEnd")->Find("Panel")->Find("NextButton");
    ASSERT_NE(nextObject, nullptr);
    Button* next = nextObject->gameObject().GetComponent<Button>();
    ASSERT_TRUE(next->Press());
    EXPECT_FALSE(next->Press());  // locked after the first press
    // The press only asks for the next level; the reload and the new level's first frame happen in
    // the frames that follow.
    engine.Frame(STEP);
    engine.Frame(STEP);
    EXPECT_FALSE(finished);
    EXPECT_EQ(LevelsController::CurrentLevel(), 1);
    // Here game() is the new scene's controller. It starts unpaused because the stored flag became
    // 0 when the tutorial was hidden.
    EXPECT_FALSE(game().GamePaused());
    EXPECT_FALSE(screens.hud->tutorialPanel->activeSelf());
}

TEST_F(GameControllerTest, LevelEndRunsItsStepsInOrder) {
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    // Levels are saved from zero but reported from one, so a saved 4 is logged as 5.
    LevelsController::SetCurrentLevel(4);
    levelTime = 1;
    Start();
    // Just past the end of the one-second level: the log is complete although the menu has only
    // been requested.
    Advance(1.1f);
    EXPECT_THAT(g_log, ElementsAre("Level Started 5", "LevelEnd", "menu requested", "confetti", "haptic failure",
                                   "Level Complete 5"));
}

TEST_F(GameControllerTest, GameOverRunsItsStepsWithoutAHapticAndStopsTheClock) {
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    Start();
    Advance(2.5f);
    game().GameOver();
    const float over = Time::time();
    // No frame has run since GameOver, so the steps must all have happened inside that call; only
    // the menu waits for its delay.
    EXPECT_THAT(g_log, ElementsAre("Level Started 1", "LevelEnd", "menu requested", "confetti", "Level Failed 1"));
    const float menuAt = AdvanceUntil([] { return ShownMenu() == MenuTypes::GameOver; }, 2.0f);
    EXPECT_NEAR(menuAt - over, GameController::GAME_OVER_MENU_DELAY, 0.03f);
    const std::string stopped = Clock();
    // Two seconds cover more than one beat of the countdown, so a clock still running would show
    // another text.
    Advance(2.0f);
    EXPECT_EQ(Clock(), stopped);
}

TEST_F(GameControllerTest, DefeatInTheLastSecondEndsTheLevelTwiceAndFinishesOnGameOver) {
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    levelTime = 2;
    Start();
    AdvanceUntil([] { return !g_levelEndTimes.empty(); }, 3.0f);
    ASSERT_EQ(g_levelEndTimes.size(), 1u);
    // The leader was hit 1.3 s before the end; it is removed 2.3 s after the hit.
    Advance(1.0f);
    game().GameOver();
    EXPECT_EQ(g_levelEndTimes.size(), 2u);
    // This is 1.6 s after the level's end and 0.6 s after the defeat, so the first ending's menu
    // is up and the second one is still waiting. After another 0.5 s the later request replaces
    // it: GameOver does not cancel the menu already requested.
    Advance(0.6f);
    EXPECT_EQ(ShownMenu(), MenuTypes::LevelEnd);
    Advance(0.5f);
    EXPECT_EQ(ShownMenu(), MenuTypes::GameOver);
    EXPECT_THAT(g_log, ElementsAre("Level Started 1", "LevelEnd", "menu requested", "confetti", "haptic failure",
                                   "Level Complete 1", "LevelEnd", "menu requested", "confetti", "Level Failed 1"));
}

TEST_F(GameControllerTest, CountersResetAtLevelStartAndReachTheHud) {
    // Values other than the defaults, so that a counter left alone by the level start would show.
    // The current level is the one value that must survive it.
    GameData::SetScore(500);
    GameData::SetKills(7);
    GameData::SetFireCount(12);
    GameData::SetFireBoost(true);
    GameData::SetPlayerFireCompleteCount(3);
    GameData::SetCurrentLevel(9);
    Start();
    EXPECT_EQ(GameData::Score(), 0);
    EXPECT_EQ(GameData::Kills(), 0);
    EXPECT_EQ(GameData::FireCount(), 0);
    EXPECT_FALSE(GameData::FireBoost());
    EXPECT_EQ(GameData::PlayerFireCompleteCount(), 0);
    EXPECT_EQ(GameData::CurrentLevel(), 9);

    game().AddKills(1);
    game().AddKills(2);
    // Kills add up, 1 + 2 = 3, but AddScore stores what it is given, so the score ends as 25 and
    // not 65.
    game().AddScore(40);
    game().AddScore(25);
    // AddFireCount is seen through PlayerFireCompleteCount, which is also the number the HUD
    // shows.
    game().AddFireCount();
    game().AddFireCount();
    game().ShowEnemyKill("Mia", Color::FromBytes(86, 180, 233));
    Advance(1.5f);
    EXPECT_EQ(GameData::Kills(), 3);
    EXPECT_EQ(GameData::Score(), 25);
    EXPECT_EQ(GameData::PlayerFireCompleteCount(), 2);
    EXPECT_EQ(screens.hud->killsText->text(), "3");
    EXPECT_EQ(screens.hud->fireCompleteText->text(), "2");
    EXPECT_EQ(screens.hud->killEnemyInInfoBlockNameText->text(), "Mia");
}

TEST_F(GameControllerTest, FinishIgnoresOthersAndEndsTheLevelForThePlayerWhileTheClockRuns) {
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    Start();
    Scene& scene = engine.scene();
    GameObject& line = scene.CreateGameObject("Finish");
    BoxCollider& volume = line.AddComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    Finish& finish = line.AddComponent<Finish>();
    GameObject& rival = scene.CreateGameObject("Rival");
    GameObject& player = scene.CreateGameObject("Leader");
    // The tag decides who may finish, not the object's name.
    player.SetTag("Player");
    BoxCollider& rivalBody = rival.AddComponent<BoxCollider>();
    BoxCollider& playerBody = player.AddComponent<BoxCollider>();
    engine.Frame(STEP);
    int finishes = 0;
    // Handlers are bound to an Object, which need not be a component. This one lives on the stack,
    // so it has to unsubscribe before the test returns.
    struct Counter : Object {
        int* n;
        void Count() { ++*n; }
    } counter;
    counter.n = &finishes;
    EventController::Finish.Subscribe(&counter, &Counter::Count);

    // The trigger is called directly, so no bodies have to be moved into each other.
    finish.OnTriggerEnter(rivalBody);
    // Longer than the delay between a finish and its menu, so an ending wrongly started by the
    // rival would have shown by now.
    Advance(3.0f);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(volume.enabled());
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "confetti"), 0);

    Ref<GameObject> watch = &line;
    finish.OnTriggerEnter(playerBody);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(volume.enabled());
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "confetti"), 1);
    const std::string clockAtFinish = Clock();
    // Brackets the delay: 2.28 s after the finish there is neither a menu nor a LevelEnd, and two
    // frames later, at 2.32 s, there are both.
    Advance(2.28f);
    EXPECT_EQ(ShownMenu(), MenuTypes::None);
    EXPECT_TRUE(g_levelEndTimes.empty());
    Advance(0.04f);
    EXPECT_EQ(ShownMenu(), MenuTypes::LevelEnd);
    EXPECT_EQ(g_levelEndTimes.size(), 1u);
    EXPECT_FALSE(watch);
    EXPECT_NE(Clock(), clockAtFinish);  // the countdown ran on
    // A finish is not logged as a completed level; that line belongs to the countdown running out.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Level Complete 1"), 0);
    EventController::Finish.Unsubscribe(&counter, &Counter::Count);
}

TEST_F(GameControllerTest, AgainButtonRestartsTheSameLevelAtFullSpeed) {
    LevelsController::SetCurrentLevel(2);
    Start();
    Ref<GameController> first = GameController::instance;
    AgainButton& again = engine.scene().CreateGameObject("Again").AddComponent<AgainButton>();
    // With the time scale at 0 no game time passes, so the restart must not wait for scaled time
    // and must set the scale back to 1 itself.
    Time::SetTimeScale(0);
    again.Restart();
    engine.Frame(STEP);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(GameController::instance);
    EXPECT_EQ(LevelsController::CurrentLevel(), 2);
}

}  // namespace
}  // namespace brigade::test
