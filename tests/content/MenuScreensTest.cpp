/*
 * Plays the real game scene and reads what the player would see on the HUD and in the menus around
 * a level's end. A test prepares the save, starts the level, lets game time pass, stages a moment
 * by calling the controllers directly, and then looks objects up by name to compare their texts,
 * colours and visibility. The save has to be written before the level starts. Errors logged on the
 * way are gathered by the fixture and fail the test in its teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StickPilot.h"
#include "chests/Chest.h"
#include "chests/ChestsController.h"
#include "chests/ChestsPanel.h"
#include "content/GameScene.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"
#include "teams/WaterColliderController.h"
#include "ui/FinishLeaderBoardController.h"
#include "ui/FinishLeaderboardRow.h"
#include "ui/HudFader.h"
#include "ui/LevelResults.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"
#include "ui/TextContrast.h"
#include "ui/UIController.h"

namespace brigade::test {
namespace {

// City 2 ("Level 3") as the game starts it, without the tutorial; moments
// are staged through the game's own calls.
class MenuScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshSave();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, and errors is destroyed before engine. It has
        // to go first, or a line logged while the engine shuts down would be written to a dead
        // vector.
        Log::SetSink({});
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }

    // A save past the tutorial, at city 2.
    static void FreshSave() {
        Settings::UseMemory();
        Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
        // A fixed seed makes each run draw the same random numbers.
        Random::InitState(7);
        LevelsController::SetCurrentLevel(2);
    }

    // Also a fresh start of the level on the same engine.
    void Start() {
        // The systems are added once per engine; a second Start in the same test just loads the
        // scene again.
        if (!engine.GetSystem<PhysicsWorld>()) {
            engine.AddSystem(std::make_unique<PhysicsWorld>());
            engine.AddSystem(std::make_unique<NavMesh>());
            GameScene::Install(engine);
        }
        engine.LoadSceneNow(GameScene::INDEX);
        ASSERT_TRUE(PlayerController::instance && GameController::instance);
    }

    void Run(float seconds) {
        // Measured on the game's clock, so it needs a running one: at time scale 0 the loop would
        // not end.
        const float until = Time::time() + seconds;
        while (Time::time() < until) engine.Frame(Time::fixedDeltaTime());
    }

    GameObject& Named(const std::string& name) {
        // Destroyed objects can still be in the scene's list, for instance after a reload, so they
        // are passed over. Inactive ones are found.
        for (const auto& go : engine.scene().objects())
            if (go->name() == name && !go->IsDestroyed()) return *go;
        ADD_FAILURE() << "no object " << name;
        // A reference has to point at something, so after recording the failure the first object
        // stands in and the test can go on.
        return *engine.scene().objects().front();
    }
    Text& TextOf(const std::string& name) { return *Named(name).GetComponent<Text>(); }
    LevelResults& Results() { return *Named("Menus").GetComponent<LevelResults>(); }

    // Whether the canvas would draw this graphic this frame.
    static bool Drawn(const Graphic& graphic) {
        // Asks the active canvases for the list they would draw and looks for the graphic by
        // address, so a hidden parent or a faded group counts as well as the graphic's own state.
        std::vector<Graphic*> drawn;
        for (Canvas* canvas : Canvas::activeCanvases()) canvas->CollectGraphics(drawn);
        return std::find(drawn.begin(), drawn.end(), &graphic) != drawn.end();
    }

    // The HUD's own group and the live board's.
    std::vector<float> HudAlphas() {
        std::vector<float> alphas;
        for (const CanvasGroup* group : Named("HUD").GetComponent<HudFader>()->groups)
            alphas.push_back(group->GetAlpha());
        return alphas;
    }

    // The first `ahead` rivals outscore the player's `score`; the rest score nothing.
    std::vector<EnemyController*> SetScores(int score, int ahead) {
        // With score 120 and 4 ahead, four rivals get 220 and the others 0, which puts the player
        // fifth. The rivals are returned so that the caller can check there were enough of them.
        std::vector<EnemyController*> rivals = Live<EnemyController>(engine.scene());
        for (std::size_t i = 0; i < rivals.size(); ++i)
            rivals[i]->SetScore(static_cast<int>(i) < ahead ? score + 100 : 0);
        PlayerController::instance->SetScore(score);
        return rivals;
    }

    Engine engine;
    std::vector<std::string> errors;
};

// One way for a level to end, and how long after it the menu opens.
struct EndCase {
    bool gameOver;
    float menuDelay;
};

// The fixture already is a ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HudUnderMenuTest : public MenuScreensTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(HudUnderMenuTest, TheHudFadesOutWhenTheMenuOpensAndIsBackAfterTheReload) {
    Start();
    Run(1);
    // Belongs to the level now running, so it is read only before the restart further down.
    const Text& clock = *GameController::instance->uiController->timerText;
    EXPECT_EQ(HudAlphas(), (std::vector<float>{1, 1}));
    EXPECT_TRUE(Drawn(clock));

    if (GetParam().gameOver)
        GameController::instance->GameOver();
    else
        GameController::instance->LevelEnd();
    // Until the menu opens the HUD still tells the level's end.
    Run(GetParam().menuDelay - 0.2f);
    // Still 0.2 s before the menu is due, so the fade must not have begun.
    EXPECT_EQ(HudAlphas(), (std::vector<float>{1, 1}));
    // The 0.2 s left until the menu, then the whole fade, then 0.1 s to spare.
    Run(0.2f + HudFader::FADE_TIME + 0.1f);
    ASSERT_TRUE(MenuController::instance->currentMenu);
    // Compared exactly, so the fade has to land on 0 and not merely come near it.
    EXPECT_EQ(HudAlphas(), (std::vector<float>{0, 0}));
    EXPECT_FALSE(Drawn(clock)) << "a faded HUD is neither drawn nor tapped";

    LevelsController::Instance->RestartLevel();
    Run(0.5f);
    // HudAlphas finds the HUD by name again, so these are the groups of the restarted level.
    EXPECT_EQ(HudAlphas(), (std::vector<float>{1, 1}));
    EXPECT_FALSE(Named("HUD").GetComponent<HudFader>()->HudHidden());
}

INSTANTIATE_TEST_SUITE_P(Ends, HudUnderMenuTest,
                         ::testing::Values(EndCase{false, GameController::LEVEL_END_MENU_DELAY},
                                           EndCase{true, GameController::GAME_OVER_MENU_DELAY}));

TEST_F(MenuScreensTest, TheLevelEndTitleSaysThePlaceWithTheScoreTakenAtTheEnd) {
    // {player's score, rivals ahead, title, gold}
    for (auto [score, ahead, title, gold] : {std::tuple{5000, 0, "1st place!", true}, {120, 4, "5th place", false}}) {
        // SetUp runs once per test, not once per round, so each round resets the save itself.
        FreshSave();
        // Lies between the two scores: 5000 beats it and gives "New best!", 120 does not and
        // leaves "Best: 412".
        Settings::SetInt(LevelResults::BestTag(2), 412);
        Start();
        Run(1);
        // The assertion also does the staging: SetScores runs inside it, and fewer than four
        // rivals could not push the player to fifth place.
        ASSERT_GE(static_cast<int>(SetScores(score, ahead).size()), ahead);
        GameController::instance->LevelEnd();
        // Points that still come in after the end change neither the board nor the menu.
        PlayerController::instance->SetScore(score + 50);
        Run(GameController::LEVEL_END_MENU_DELAY + 0.5f);

        LevelResults& results = Results();
        EXPECT_EQ(results.placeTitle->text(), title);
        EXPECT_EQ(results.placeTitle->color(), gold ? results.winColor : results.placeColor) << title;
        // Here a late score would show, as "Score: 170" instead of 120. The place would not
        // change, since 170 still trails the rivals' 220.
        EXPECT_EQ(results.levelEnd.score->text(), "Score: " + std::to_string(score));
        EXPECT_EQ(results.levelEnd.level->text(), "Level 3");
        EXPECT_EQ(results.levelEnd.best->text(), score > 412 ? "New best!" : "Best: 412");
        EXPECT_EQ(Settings::GetInt(LevelResults::BestTag(2)), std::max(score, 412));
        EXPECT_EQ(results.finishBoard->parent(), results.levelEndBoardArea);
    }
}

TEST_F(MenuScreensTest, GameOverNamesTheRivalThatKnockedTheLeaderOutInItsColour) {
    Start();
    Run(1);
    PlayerController& player = *PlayerController::instance;
    std::vector<EnemyController*> rivals = SetScores(137, 0);
    ASSERT_FALSE(rivals.empty());
    EnemyController& rival = *rivals.front();
    // Name and colour are taken before the fight, so the menu is compared with the rival as it was
    // when it won.
    const std::string name = rival.Name();
    const Color colour = rival.MainColor().color();
    // Three members more than the player's team makes this rival the stronger side.
    rival.AddMembersOnStart(player.MembersCount() + 3);
    Run(0.5f);
    // The knock-out depends on the rival counting as dangerous, so this is settled first;
    // otherwise a failure below would not tell which step went wrong.
    ASSERT_TRUE(player.CheckEnemyDangerous(ColliderId::Of(*rival.waterPressureCollider->Collider())));
    // Reports the touch by hand, so the test need not steer two teams into each other.
    player.OnWaterPressureTriggerEnter(*rival.waterPressureCollider->Collider());
    // The two delays follow one another: the leader is removed first, and the wait for the menu
    // starts after that.
    Run(PlayerController::DESTROY_CHARACTER_DELAY + GameController::GAME_OVER_MENU_DELAY + 0.5f);

    ASSERT_TRUE(MenuController::instance->currentMenu);
    EXPECT_EQ(MenuController::instance->currentMenu->menuType, MenuTypes::GameOver);
    LevelResults& results = Results();
    EXPECT_EQ(results.knockedOutBy->text(), "Knocked out by " + name);
    // In the rival's own colour, tinted only as far as the panel needs to read it.
    EXPECT_EQ(results.knockedOutBy->color(), TextContrast::Readable(colour, results.panelColor));
    // The line above compares with the helper's own result; this one measures the contrast itself.
    EXPECT_GE(TextContrast::Ratio(results.knockedOutBy->color(), results.panelColor), TextContrast::READABLE_RATIO);
    EXPECT_EQ(results.gameOver.score->text(), "Score: 137");
    // The knock-out counts as a kill on the HUD's counter, and the menu agrees with it.
    EXPECT_EQ(results.kills->text(), "Kills: 1");
    EXPECT_EQ(results.fires->text(), "Fires: 0");
    EXPECT_EQ(results.gameOver.level->text(), "Level 3");
    EXPECT_EQ(results.gameOver.best->text(), "New best!");
    // The finish board moved into the game-over menu, filled.
    EXPECT_EQ(results.finishBoard->parent(), results.gameOverBoardArea);
    EXPECT_TRUE(Drawn(*FinishLeaderBoardController::instance->rows[0]->nameText));
}

TEST_F(MenuScreensTest, TheLevelNumberShowsUnderTheClockForTwoSeconds) {
    Start();
    Run(0.5f);
    Text& caption = TextOf("LevelNumberText");
    EXPECT_EQ(caption.text(), "Level 3");
    EXPECT_TRUE(Drawn(caption));
    // Now 2.5 s into the level: the two seconds are over, with half a second to spare.
    Run(2.0f);
    EXPECT_FALSE(Drawn(caption));
}

TEST_F(MenuScreensTest, OpenChestsCarriesTheKeyCountAndShowsOnlyWithAKey) {
    for (int stored : {0, 1, 2}) {
        FreshSave();
        // Written before Start, so the level comes up with these keys already in hand.
        Settings::SetInt(ChestsController::CURRENT_KEY_COUNT_TAG, stored);
        Start();
        Run(0.2f);
        GameObject& button = Named("OpenChestsButton");
        // With no key stored the button is inactive, and its caption must be found all the same.
        Text& caption = *button.GetComponentInChildren<Text>(true);
        EXPECT_EQ(button.activeSelf(), stored > 0) << stored;
        // At 0 the button is hidden, so its caption does not matter yet.
        if (stored > 0) {
            EXPECT_EQ(caption.text(), "Open chests (" + std::to_string(stored) + ")");
        }

        ChestsController& chests = *ChestsController::instance;
        chests.KeyPickUp();
        EXPECT_TRUE(button.activeSelf());
        EXPECT_EQ(caption.text(), "Open chests (" + std::to_string(stored + 1) + ")");
        // Spending every key on the panel takes the button away.
        chests.ShowChests();
        // Each chest is tapped once and takes at most one key, so what remains is the keys minus
        // the chests, and not less than 0.
        for (Chest* chest : chests.ChestPanel()->Chests()) chest->OnTapped();
        EXPECT_EQ(chests.KeysPickUpped(),
                  std::max(0, stored + 1 - static_cast<int>(chests.ChestPanel()->Chests().size())));
        EXPECT_EQ(button.activeSelf(), chests.KeysPickUpped() > 0);
    }
}

}  // namespace
}  // namespace brigade::test
