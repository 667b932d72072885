/*
 * Feeds scores to the live leaderboard and checks which teams its rows show, in what order and in
 * which colours. The fixture wires three ranked rows and a separate row for the player, adds the
 * tween system that the pulse needs, and counts maximum-score events. Tests register a team's
 * colour before its first score, then change scores or remove members, and the rows are read back
 * straight after each call. Only the pulse test runs frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/GameData.h"
#include "platform/animation/TweenSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LeaderboardController.h"
#include "ui/LeaderboardRow.h"
#include "ui/TextContrast.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const Color RED(1, 0, 0);

// The live board with its four rows, each a row object whose first child
// holds the texts and background.
class LeaderboardTest : public ::testing::Test {
protected:
    LeaderboardTest() {
        engine.AddSystem(std::make_unique<TweenSystem>());
        // The player's score is kept in GameData, outside the engine, so it is reset here to stop
        // one test's score from reaching the next.
        GameData::SetScore(0);
        scene.BeginBuild();
        GameObject& root = scene.CreateGameObject("LiveBoard");
        board = &root.AddComponent<LeaderboardController>();
        board->row1 = &Row(root, "Row1");
        board->row2 = &Row(root, "Row2");
        board->row3 = &Row(root, "Row3");
        board->playerLastRow = &Row(root, "PlayerRow");
        scene.EndBuild();
        // Subscribed after the build, so maxEvents counts only what the test itself causes.
        board->maxScoreChangedEvent.Subscribe(this, &LeaderboardTest::MaxChanged);
    }

    // The background sits on the container and the texts below it, so hiding or scaling the
    // container takes all of them along while the row object itself stays as it is.
    LeaderboardRow& Row(GameObject& parent, const char* name) {
        GameObject& go = scene.CreateGameObject(name, &parent.transform());
        GameObject& container = scene.CreateGameObject("Container", &go.transform());
        auto& row = go.AddComponent<LeaderboardRow>();
        row.placePrefix = "#";
        row.rowImage = &container.AddComponent<Image>();
        row.nameText = &scene.CreateGameObject("Name", &container.transform()).AddComponent<Text>();
        row.scoreText = &scene.CreateGameObject("Score", &container.transform()).AddComponent<Text>();
        return row;
    }

    void MaxChanged() { ++maxEvents; }

    // The colour goes in first because a team scored without one is logged and not shown.
    void Team(const std::string& name, int score) {
        board->AddColor(name, RED);
        board->ChangeScore(name, score);
    }

    // Gives "-" for a row whose container is hidden, and an empty string for one that is visible
    // but has never been given a team.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (LeaderboardRow* r : {board->row1, board->row2, board->row3})
            out.push_back(Container(*r).activeSelf() ? r->nameText->text() : "-");
        return out;
    }
    static GameObject& Container(const LeaderboardRow& r) { return r.transform().GetChild(0).gameObject(); }

    // Steps whole frames of 0.02 s. The small margin keeps rounding in the summed time from adding
    // one more: 0.3 s is 15 frames, not 16.
    void Advance(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine.Frame(0.02f);
    }

    Engine engine;
    Scene& scene = engine.scene();
    LeaderboardController* board = nullptr;
    int maxEvents = 0;
};

TEST_F(LeaderboardTest, AllAtZeroRankInOrderOfArrivalWithoutAMaxEvent) {
    Team("Ann", 0);
    // Only the first row left empty is hidden; the third has never been drawn.
    EXPECT_THAT(Shown(), ElementsAre("#1 Ann", "-", ""));
    Team("YOU", 0);
    Team("Bob", 0);
    EXPECT_THAT(Shown(), ElementsAre("#1 Ann", "#2 YOU", "#3 Bob"));
    // None of the scores rises above the starting maximum of 0, so there is nothing to announce.
    EXPECT_EQ(maxEvents, 0);
    EXPECT_EQ(board->MaxScore(), 0);
    EXPECT_EQ(LeaderboardController::instance.get(), board);
}

TEST_F(LeaderboardTest, TiesKeepSlotOrderAndANewcomerTakesTheLastFreedSlot) {
    Team("Ann", 10);
    Team("Bob", 10);
    Team("Cid", 10);
    Team("Dan", 10);
    // Counting slots from 0, Ann has 0, Bob 1, Cid 2 and Dan 3. Bob's is freed first and Ann's
    // second, and the latest one freed is handed out first.
    board->RemoveMember("Bob");
    board->RemoveMember("Ann");
    // Ann's slot was freed last, so Eve takes it and ranks first among equals.
    Team("Eve", 10);
    EXPECT_THAT(Shown(), ElementsAre("#1 Eve", "#2 Cid", "#3 Dan"));
    // Bob's slot comes next.
    Team("Fay", 10);
    EXPECT_THAT(Shown(), ElementsAre("#1 Eve", "#2 Fay", "#3 Cid"));
    // Updating a score keeps the slot.
    board->ChangeScore("Dan", 11);
    // Dan leads for a moment with 11, then drops behind the others again: equal scores are ordered
    // by slot, not by who reached the score last.
    board->ChangeScore("Dan", 10);
    EXPECT_THAT(Shown(), ElementsAre("#1 Eve", "#2 Fay", "#3 Cid"));
    EXPECT_EQ(board->MinEnemyScoreOnBoard(), 10);
}

TEST_F(LeaderboardTest, PlayerInSeventhPlaceGetsTheFourthRow) {
    // Six rivals at 50 all rank ahead of the player's 40, which makes it seventh and outside the
    // three ranked rows.
    for (const char* rival : {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay"}) Team(rival, 50);
    // GameData gets the score before the board is told, so the two agree while the row is being
    // filled.
    GameData::SetScore(40);
    Team("YOU", 40);
    LeaderboardRow& mine = *board->playerLastRow;
    EXPECT_TRUE(mine.gameObject().activeSelf());
    EXPECT_EQ(mine.nameText->text(), "#7 YOU");
    // The team was registered as red, but the player's row uses fixed white text on blue. Rivals'
    // rows show the team colour on translucent black.
    EXPECT_EQ(mine.nameText->color(), Color::white());
    EXPECT_EQ(mine.scoreText->text(), "40");
    EXPECT_EQ(mine.scoreText->color(), Color::white());
    EXPECT_EQ(mine.rowImage->color(), Color::FromBytes(0, 100, 255, 170));
    EXPECT_EQ(board->row1->nameText->color(), RED);
    EXPECT_EQ(board->row1->rowImage->color(), Color::FromBytes(0, 0, 0, 110));

    GameData::SetScore(60);
    // With 60 the player passes every 50 and moves into the first row, so the separate row is no
    // longer needed.
    board->ChangeScore("YOU", 60);
    EXPECT_FALSE(mine.gameObject().activeSelf());
    EXPECT_THAT(Shown(), ElementsAre("#1 YOU", "#2 Ann", "#3 Bob"));
}

// A row keeps the readable colour of the team it shows, and takes the next
// team's as soon as another team moves into it.
TEST_F(LeaderboardTest, ARowsTextTakesTheColourOfWhicheverTeamItShows) {
    const Color navy(0.05f, 0.05f, 0.3f);
    const Color readableNavy = TextContrast::Readable(navy, board->row1->textBackdrop);
    // If navy could already be read on the row, the checks below could not tell the adjusted
    // colour from the raw one.
    ASSERT_NE(readableNavy, navy);
    board->AddColor("Ann", navy);
    board->ChangeScore("Ann", 10);
    Team("Bob", 5);
    EXPECT_EQ(board->row1->nameText->color(), readableNavy);
    EXPECT_EQ(board->row2->nameText->color(), RED);
    // Bob's 20 passes Ann's 10 and the two swap rows, so both rows must change colour. Ann's 30
    // swaps them back later.
    board->ChangeScore("Bob", 20);
    EXPECT_EQ(board->row1->nameText->color(), RED);
    EXPECT_EQ(board->row1->scoreText->color(), RED);
    EXPECT_EQ(board->row2->nameText->color(), readableNavy);
    board->ChangeScore("Ann", 30);
    EXPECT_EQ(board->row1->nameText->color(), readableNavy);
    EXPECT_EQ(board->row2->nameText->color(), RED);
}

TEST_F(LeaderboardTest, TwoTeamsLeftHideTheThirdRowAndLeaveThePlayersRowAlone) {
    for (const char* rival : {"Ann", "Bob", "Cid"}) Team(rival, 30);
    Team("YOU", 5);
    EXPECT_TRUE(board->playerLastRow->gameObject().activeSelf());
    board->RemoveMember("Bob");  // the player moves up to third
    EXPECT_FALSE(board->playerLastRow->gameObject().activeSelf());
    // Switched on by hand to show that the next removal does not touch it: with two teams left,
    // the update hides the empty third row and leaves this one as it finds it.
    board->playerLastRow->gameObject().SetActive(true);
    board->RemoveMember("Cid");
    EXPECT_THAT(Shown(), ElementsAre("#1 Ann", "#2 YOU", "-"));
    EXPECT_TRUE(board->playerLastRow->gameObject().activeSelf());
    // The player's own 5 is the lowest score on the board and counts here as well.
    EXPECT_EQ(board->MinEnemyScoreOnBoard(), 5);
}

TEST_F(LeaderboardTest, MaxScoreSurvivesTheLeadersRemovalUntilTheNextScore) {
    Team("Ann", 0);
    Team("Bob", 0);
    board->ChangeScore("Ann", 30);
    EXPECT_EQ(board->MaxScore(), 30);
    EXPECT_EQ(maxEvents, 1);
    board->ChangeScore("Bob", 30);  // a tie leaves the maximum as it is
    EXPECT_EQ(maxEvents, 1);

    // Both teams at 30 are gone, but the maximum is worked out again only with the next score.
    // Cid's 12 then replaces the 30, and this fall raises an event too.
    board->RemoveMember("Ann");
    board->RemoveMember("Bob");
    Team("Cid", 12);
    EXPECT_EQ(board->MaxScore(), 12);
    EXPECT_EQ(maxEvents, 2);
}

TEST_F(LeaderboardTest, PlayersRowPulsesWhenItsScoreMovesAndStopsWhenARivalTakesIt) {
    Transform& container = board->row1->transform().GetChild(0);
    Team("YOU", 0);
    Advance(1.0f);
    EXPECT_EQ(container.localScale(), Vector3::one());  // no change of score, no pulse

    board->ChangeScore("YOU", 5);
    // Half of the 0.6 s growth, so the scale is strictly between 1 and 1.2. The 0.7 s that follow
    // cover the rest of the growth and the way back.
    Advance(0.3f);
    EXPECT_GT(container.localScale().x, 1.0f);
    EXPECT_LT(container.localScale().x, 1.2f);
    Advance(0.7f);
    EXPECT_EQ(container.localScale(), Vector3::one());

    board->ChangeScore("YOU", 6);
    // Stops well before the top of the pulse, so an exact 1.2 right after Ann's arrival can only
    // come from the jump.
    Advance(0.2f);
    Team("Ann", 50);  // Ann takes the first row: the pulse jumps to its end and scales back
    EXPECT_FLOAT_EQ(container.localScale().x, 1.2f);
    Advance(0.4f);
    EXPECT_EQ(container.localScale(), Vector3::one());
}

TEST_F(LeaderboardTest, TeamWithoutAColourIsReportedAndTheRowsBelowStayAsTheyWere) {
    std::string logged;
    // The sink writes to a local string, so it is taken off again as soon as the calls under test
    // are done.
    Log::SetSink([&](LogLevel, std::string_view line) { logged += line; });
    Team("Ann", 10);
    board->ChangeScore("Ghost", 20);
    Log::SetSink({});
    EXPECT_THAT(logged, HasSubstr("Ghost"));
    // Ghost ranks first with 20, but the update stops at it, so Ann's row still carries the place
    // it had before.
    EXPECT_THAT(Shown(), ElementsAre("#1 Ann", "-", ""));
    // A missing colour affects only the rows: the score still counts towards the maximum.
    EXPECT_EQ(board->MaxScore(), 20);
}

}  // namespace
}  // namespace brigade::test
