/*
 * Plays the real game scene without a window, frame by frame, from the first level to its end menu
 * and on into the second level. StickPilot supplies the input: it gathers pedestrians for the
 * first 25 seconds of a level, then steers for burning buildings. After each frame Seen::Look
 * reads the public state of the player, rivals and leaderboard, and the checks after the loop work
 * on what it gathered. Settings, random seed, level number and log sink are static state, so the
 * fixture sets them before an engine exists.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "StickPilot.h"
#include "content/GameScene.h"
#include "flow/Constants.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"
#include "ui/FinishLeaderBoardController.h"
#include "ui/FinishLeaderboardRow.h"
#include "ui/LeaderboardController.h"
#include "ui/LeaderboardRow.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"

namespace brigade::test {
namespace {

// What the run showed, gathered frame by frame through public state.
struct Seen {
    // A peak, not the latest value, so followers lost later in the level do not hide that some had
    // joined.
    int mostFollowers = 0;
    int playerFires = 0;
    // Latest count by rival name. An entry stays when its rival leaves the scene, so the total
    // still holds at the level end.
    std::map<std::string, int> rivalFires;
    std::set<std::string> roamingRivals;
    // The different score texts each rival has shown on the live board; a second text under one
    // name means the score changed.
    std::map<std::string, std::set<std::string>> rivalScoresOnBoard;
    // Names are kept once seen, because the pushed state may have passed, or the rival gone, by
    // the time the test checks.
    std::set<std::string> knockedOut;

    // Has to run after every frame, since the states it looks for can be brief. A missing player
    // or board is skipped, which lets it run at any point of a level.
    void Look(Scene& scene) {
        if (const PlayerController* player = PlayerController::instance.get()) {
            mostFollowers = std::max(mostFollowers, player->MembersCount());
            playerFires = player->FiresComplete();
        }
        for (EnemyController* rival : Live<EnemyController>(scene)) {
            rivalFires[rival->Name()] = rival->FiresComplete();
            // Running alone is not enough: the rival must also be in radius during the same frame.
            if (rival->MobState() == MobStatesType::Run && rival->InRadius()) roamingRivals.insert(rival->Name());
            if (rival->MobState() == MobStatesType::WaterPushed) knockedOut.insert(rival->Name());
        }
        if (const LeaderboardController* board = LeaderboardController::instance.get())
            for (const LeaderboardRow* row : {board->row1, board->row2, board->row3})
                if (row && !row->Name().empty() && row->Name() != Constants::PLAYER_NAME)
                    rivalScoresOnBoard[row->Name()].insert(row->scoreText->text());
    }

    int RivalFires() const {
        int n = 0;
        for (const auto& [name, fires] : rivalFires) n += fires;
        return n;
    }

    // True as soon as one rival has shown two different texts. A rival seen with "0" throughout
    // has a set of size one and does not count.
    bool ScoresMoved() const {
        for (const auto& [name, scores] : rivalScoresOnBoard)
            if (scores.size() > 1) return true;
        return false;
    }
};

class WholeGameTest : public ::testing::Test {
protected:
    // The level number is set after the settings move to memory, and the fixed seed gives each run
    // the same random draws, on which the checks for joins, fires and knock-outs depend.
    void SetUp() override {
        Settings::UseMemory();
        Random::InitState(2024);
        LevelsController::SetCurrentLevel(0);
        // Only errors are kept; the test reports them at its end.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The sink captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { Log::SetSink({}); }
    std::vector<std::string> errors;
};

// City 0 from the first frame to the level-end menu, the player's leader
// steered by a scripted finger on the stick; then on to the next level.
TEST_F(WholeGameTest, CityZeroPlaysToItsEndAndTheNextLevelStartsClean) {
    Engine engine;
    // The pilot stands where a device's input source would be, so its finger passes through the
    // same input system.
    engine.AddSystem(std::make_unique<InputSystem>(std::make_unique<StickPilot>()));
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<NavMesh>());
    GameScene::Install(engine);
    // Loads at once, not on a later frame, so the controllers can be checked before the first
    // step.
    engine.LoadSceneNow(GameScene::INDEX);
    ASSERT_TRUE(LevelsController::Instance && LevelsController::Instance->CurrentLevelSettings());
    ASSERT_TRUE(PlayerController::instance);
    const int levelTime = LevelsController::Instance->CurrentLevelSettings()->levelTime;

    Seen seen;
    const float step = Time::fixedDeltaTime();
    // Level time plus three seconds for the menu to appear. With a level of 60 s and a step of
    // 0.02 s that is about 3150 frames, after which the loop gives up and menu stays null.
    const int frames = static_cast<int>((static_cast<float>(levelTime) + 3.0f) / step);
    const Menu* menu = nullptr;
    for (int frame = 0; frame < frames && !menu; ++frame) {
        engine.Frame(step);
        seen.Look(engine.scene());
        // The first current menu ends the loop, so the checks below see the scene as it is when
        // that menu opens.
        if (MenuController::instance && MenuController::instance->currentMenu)
            menu = MenuController::instance->currentMenu.get();
    }

    EXPECT_GT(seen.mostFollowers, 0) << "pedestrians joined the player's chain";
    EXPECT_FALSE(seen.roamingRivals.empty()) << "rivals walked near the player";
    EXPECT_TRUE(seen.ScoresMoved()) << "a rival's score changed on the live board";
    EXPECT_GT(seen.playerFires, 0) << "the player's jet put a fire out";
    EXPECT_GT(seen.RivalFires(), 0) << "a rival fought a fire near the player and put it out";

    ASSERT_NE(menu, nullptr) << "no menu by " << Time::time() << " s";
    EXPECT_EQ(menu->menuType, MenuTypes::LevelEnd);
    // The menu must not come early: an end before the level's time has run out fails here.
    EXPECT_GE(Time::time(), static_cast<float>(levelTime));
    ASSERT_TRUE(FinishLeaderBoardController::instance);
    std::set<std::string> listed, fallen;
    for (const FinishLeaderboardRow* row : FinishLeaderBoardController::instance->rows) {
        // The board may hold spare rows; a null, hidden or nameless row stands for nobody.
        if (!row || !row->gameObject().activeInHierarchy() || row->Name().empty()) continue;
        listed.insert(row->Name());
        if (row->skull->enabled()) fallen.insert(row->Name());
    }
    EXPECT_TRUE(listed.contains(std::string(Constants::PLAYER_NAME)));
    EXPECT_GE(listed.size(), 2u) << "the player and the rivals";
    // A bigger team's water knocked somebody out, and the board marks the fallen.
    ASSERT_FALSE(seen.knockedOut.empty());
    // Compares both ways: a skull without a knock-out fails, and so does a knock-out without a
    // skull.
    for (const std::string& name : listed) EXPECT_EQ(fallen.contains(name), seen.knockedOut.contains(name)) << name;
    // Rivals leave at the level end; the player's leader stays.
    EXPECT_TRUE(Live<EnemyController>(engine.scene()).empty());
    EXPECT_TRUE(PlayerController::instance);

    // "Next": a fresh scene, with nothing of the last level's rivals, boards
    // or spawner left in the hub's static events to trip over.
    GameObject* next = nullptr;
    for (const auto& go : engine.scene().objects())
        if (go->name() == "NextButton") next = go.get();
    ASSERT_NE(next, nullptr);
    // Fires the click handler directly, because the pilot's finger only works the stick. The menu
    // pointer from the first level is not used after this.
    next->GetComponent<Button>()->onClick.Invoke();
    // A new record, so that followers counted in the first level cannot satisfy the check on the
    // second.
    Seen after;
    // Twenty seconds is less than the pilot's 25 seconds of recruiting, so throughout this run it
    // only goes after pedestrians.
    for (int frame = 0; frame < static_cast<int>(20.0f / step); ++frame) {
        engine.Frame(step);
        after.Look(engine.scene());
    }
    ASSERT_TRUE(PlayerController::instance);
    EXPECT_EQ(LevelsController::CurrentLevel(), 1);
    EXPECT_FALSE(Live<EnemyController>(engine.scene()).empty());
    EXPECT_GT(after.mostFollowers, 0) << "the stick steers the new leader";
    // No menu controller at all counts the same as a controller with no menu open.
    EXPECT_EQ(MenuController::instance ? MenuController::instance->currentMenu.get() : nullptr, nullptr);
    // Covers both levels, since the sink was set before the engine was built; each error line
    // becomes a failure of its own.
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace brigade::test
