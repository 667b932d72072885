/*
 * Checks the table of teams shown when a level ends. Teams are recorded with colour, fires and
 * score, the LevelEnd event fills the five rows, and Rows turns what they show into short strings
 * to compare. Standing teams come first by score, then the defeated by score, with special care
 * for a player who would not fit. The last test covers the number of fires shown for a team with
 * few of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "flow/EventController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/FinishLeaderBoardController.h"
#include "ui/FinishLeaderboardRow.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const Color GREEN(0, 1, 0);

// A five-row table; teams are recorded the way the leaders record them
// before their first frame and while they play.
class FinishBoardTest : public ::testing::Test {
protected:
    FinishBoardTest() {
        // A fixed seed makes the random draws the same on each run.
        Random::InitState(3);
        scene.BeginBuild();
        GameObject& root = scene.CreateGameObject("FinishBoard");
        board = &root.AddComponent<FinishLeaderBoardController>();
        for (int i = 0; i < 5; ++i) board->rows.push_back(&Row(root));
        scene.EndBuild();
    }

    // The texts and the skull sit on child objects, while the row's background is on the row
    // itself, so hiding the row hides them all.
    FinishLeaderboardRow& Row(GameObject& parent) {
        GameObject& go = scene.CreateGameObject("Row", &parent.transform());
        auto& row = go.AddComponent<FinishLeaderboardRow>();
        auto label = [&](const char* name) {
            return &scene.CreateGameObject(name, &go.transform()).AddComponent<Text>();
        };
        row.placePostfix = ".";
        row.placeText = label("Place");
        row.nameText = label("Name");
        row.scoreText = label("Score");
        row.firesText = label("Fires");
        row.skull = &scene.CreateGameObject("Skull", &go.transform()).AddComponent<Image>();
        row.rowImage = &go.AddComponent<Image>();
        return row;
    }

    // A team with id, name and score, and enough fires to be shown as they are.
    void Team(int number, const std::string& name, int score, bool dead = false) {
        // The number only tells teams apart. The player is known by the name YOU, which comes with
        // the ids 7, 1 and 9 in the tests below.
        const ObjectId id(number);
        board->AddColor(id, GREEN);
        // Three is the smallest count that is shown unchanged; with fewer the row would show a
        // random number.
        board->AddFire(id, name, 3);
        board->AddScore(id, name, score);
        if (dead) board->EnemyDead(id);
    }

    // What each row shows: "place name" for a standing team, "x name" for a
    // defeated one, "-" for a hidden row.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (FinishLeaderboardRow* r : board->rows) {
            // Asked first, because the texts of a hidden row mean nothing. The skull then decides
            // between a defeated and a standing team.
            if (!r->gameObject().activeSelf())
                out.push_back("-");
            else if (r->skull->enabled())
                out.push_back("x " + r->nameText->text());
            else
                out.push_back(r->placeText->text() + " " + r->nameText->text());
        }
        return out;
    }

    Engine engine;
    Scene& scene = engine.scene();
    FinishLeaderBoardController* board = nullptr;
};

TEST_F(FinishBoardTest, RowsStayHiddenUntilTheLevelEnds) {
    Team(1, "Ann", 10);
    EXPECT_THAT(Rows(), ElementsAre("-", "-", "-", "-", "-"));
    EXPECT_EQ(FinishLeaderBoardController::instance.get(), board);
}

TEST_F(FinishBoardTest, PlayerStandingInSeventhTakesTheLastRowWithItsPlace) {
    // Equal scores: the team recorded first ranks higher.
    const char* rivals[] = {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay"};
    // The scores are 90, 90, 78, 77, 76 and 75, so the player's 10 comes seventh. Gus has the most
    // points but is defeated and takes no place from those standing.
    for (int i = 0; i < 6; ++i) Team(i + 1, rivals[i], i < 2 ? 90 : 80 - i);
    Team(7, "YOU", 10);
    Team(8, "Gus", 99, true);
    EventController::LevelEnd_Call();
    EXPECT_THAT(Rows(), ElementsAre("1. Ann", "2. Bob", "3. Cid", "4. Dan", "5. YOU"));
    // The menu's title tells the true rank, which the last row does not.
    EXPECT_EQ(board->PlayerPlace(), 7);
    FinishLeaderboardRow& mine = *board->rows[4];
    EXPECT_EQ(mine.scoreText->text(), "10");
    // The player's row has white text on its own background; the others show the team's colour on
    // black.
    EXPECT_EQ(mine.nameText->color(), Color::white());
    EXPECT_EQ(mine.rowImage->color(), Color::FromBytes(0, 152, 255, 200));
    EXPECT_EQ(board->rows[0]->nameText->color(), GREEN);
    EXPECT_EQ(board->rows[0]->rowImage->color(), Color::FromBytes(0, 0, 0, 200));
    EXPECT_EQ(board->rows[0]->firesText->text(), "3");
}

TEST_F(FinishBoardTest, DefeatedPlayerWithTwoRivalsStandingIsListedAmongTheDefeated) {
    Team(1, "YOU", 40, true);
    Team(2, "Ann", 20);
    Team(3, "Bob", 70, true);
    Team(4, "Cid", 30);
    Team(5, "Dan", 10, true);
    Team(6, "Eve", 5, true);
    EventController::LevelEnd_Call();
    // The player's 40 beats Cid's 30 but still ranks below both standing teams. Among the defeated
    // the order is 70, 40, 10, and Eve with 5 finds no row left.
    EXPECT_THAT(Rows(), ElementsAre("1. Cid", "2. Ann", "x Bob", "x YOU", "x Dan"));
    EXPECT_FALSE(board->rows[3]->placeText->enabled());
    EXPECT_EQ(board->PlayerPlace(), 0) << "a defeated player has no place";
}

TEST_F(FinishBoardTest, FourTeamsStandingLeaveTheLastRowToTheBestDefeated) {
    Team(1, "YOU", 40);
    Team(2, "Ann", 20);
    Team(3, "Bob", 30);
    Team(4, "Cid", 10);
    Team(5, "Dan", 15, true);
    Team(6, "Eve", 25, true);
    EventController::LevelEnd_Call();
    // One row is left for the defeated, and Eve's 25 beats Dan's 15.
    EXPECT_THAT(Rows(), ElementsAre("1. YOU", "2. Bob", "3. Ann", "4. Cid", "x Eve"));
    EXPECT_EQ(board->PlayerPlace(), 1);
}

TEST_F(FinishBoardTest, DefeatedPlayerWithFiveRivalsStandingStillTakesTheLastRow) {
    const char* rivals[] = {"Ann", "Bob", "Cid", "Dan", "Eve"};
    for (int i = 0; i < 5; ++i) Team(i + 1, rivals[i], 50 - i);
    Team(9, "YOU", 90, true);
    EventController::LevelEnd_Call();
    // Five standing teams would fill the table, so the player replaces Eve, the lowest with 46.
    // The row looks like a standing team's, with a place and no skull, though PlayerPlace still
    // gives 0.
    EXPECT_THAT(Rows(), ElementsAre("1. Ann", "2. Bob", "3. Cid", "4. Dan", "5. YOU"));
    EXPECT_FALSE(board->rows[4]->skull->enabled());
    EXPECT_EQ(board->rows[4]->scoreText->text(), "90");
    EXPECT_EQ(board->PlayerPlace(), 0);
}

TEST_F(FinishBoardTest, TableIsFilledOnceAndABoardOfAnEarlierLevelIsNeverReached) {
    Team(1, "Ann", 10);
    EventController::LevelEnd_Call();
    // Bob's 50 would put him above Ann if the second event filled the table again.
    Team(2, "Bob", 50);
    EventController::LevelEnd_Call();
    EXPECT_THAT(Rows(), ElementsAre("1. Ann", "-", "-", "-", "-"));

    int subscribers = EventController::LevelEnd.Count();
    FinishLeaderBoardController& next = scene.CreateGameObject("Next").AddComponent<FinishLeaderBoardController>();
    EXPECT_EQ(EventController::LevelEnd.Count(), subscribers + 1);
    Destroy(next.gameObject());
    // The destroyed board is given a frame to go before the subscribers are counted again.
    engine.Frame(0.0f);
    EXPECT_EQ(EventController::LevelEnd.Count(), subscribers);
}

TEST(FinishFireCountTest, FewFiresAreShownAsADrawFromTheScore) {
    Random::InitState(11);
    EXPECT_EQ(FinishLeaderBoardController::CalculateFinishFireCount(3, 5000), 3);
    EXPECT_EQ(FinishLeaderBoardController::CalculateFinishFireCount(8, 0), 8);
    // Below three fires the number comes from the score: whole hundreds plus 0 to 5. A score of
    // 1234 gives 12 to 17, and 99 gives 0 to 5.
    for (auto [fires, score, low] : {std::tuple{1, 1234, 12}, std::tuple{0, 99, 0}, std::tuple{2, 100, 1}}) {
        std::set<int> seen;
        // 300 draws make it all but certain that each of the six values turns up, and the set
        // keeps them in ascending order for the comparison.
        for (int i = 0; i < 300; ++i) seen.insert(FinishLeaderBoardController::CalculateFinishFireCount(fires, score));
        EXPECT_THAT(seen, ElementsAreArray({low, low + 1, low + 2, low + 3, low + 4, low + 5})) << score;
    }
}

}  // namespace
}  // namespace brigade::test
