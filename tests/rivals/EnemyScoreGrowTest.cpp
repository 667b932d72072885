#include "rivals/EnemyScoreGrow.h"

#include "RivalFixture.h"
#include "flow/GameController.h"

namespace brigade::test {
namespace {

struct CatchUpCase {
    float multiply;
    float behindPlayerLag;
    int increment, rivalScore, playerScore;
    int expected;
};

class CatchUpTest : public ::testing::TestWithParam<CatchUpCase> {};

TEST_P(CatchUpTest, MultipliesOnlyWhenFarEnoughBehind) {
    const CatchUpCase& c = GetParam();
    EnemyScoreGrow grow;
    grow.multiply = c.multiply;
    grow.behindPlayerLag = c.behindPlayerLag;
    EXPECT_EQ(grow.CatchUp(c.increment, c.rivalScore, c.playerScore), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatchUpTest,
                         ::testing::Values(
                             // A rival with score 0 always lags, even against a player with 0.
                             CatchUpCase{2, 5, 3, 0, 0, 6},
                             // Lag 1: the player needs at least twice the rival's score.
                             CatchUpCase{2, 1, 3, 10, 20, 6}, CatchUpCase{2, 1, 3, 10, 19, 3},
                             // 1.5 turns 3 into 4 and leaves 1 at 1 (truncated).
                             CatchUpCase{1.5f, 1, 3, 0, 0, 4}, CatchUpCase{1.5f, 1, 1, 0, 0, 1},
                             // A rival ahead of the player gains the plain increment.
                             CatchUpCase{1.5f, 1, 3, 50, 10, 3},
                             // Authored values far beyond the tuning check's bounds stop at the end of int.
                             CatchUpCase{3e38f, 1, 5, 0, 0, 2147483647},
                             CatchUpCase{3e38f, 1, -5, 0, 0, -2147483647 - 1}));

using ScoreGrowthTest = RivalFixture;

TEST_F(ScoreGrowthTest, TimersPayOnlyWhileThePlayerIsOutOfRange) {
    // Far away: out of range from the first step.
    EnemyController& far = Captain({200, 0, 0});
    // Near: within 80 units of the player's leader.
    EnemyController& near = Captain({10, 0, 0});
    // Both start equal to the player; the player's score stays 0 so the
    // catch-up factor applies to every increment.
    Frames(50 * 30);
    EXPECT_FALSE(far.InRadius());
    EXPECT_TRUE(near.InRadius());
    const Tuning::Rival& t = Tuning::instance->rival;
    // In 30 s the short timer fires at least 30 / max wait times.
    const int leastIncrements = static_cast<int>(30 / t.shortDiapasonMaxTime);
    EXPECT_GE(far.Score(), leastIncrements * t.shortDiapasonMinScore);
    EXPECT_EQ(near.Score(), 0);
}

TEST_F(ScoreGrowthTest, NothingWhileTheGameIsPaused) {
    // An inactive flow controller is never created, so it only lends its pause.
    GameObject& stand = engine.scene().CreateGameObject("GameController");
    stand.SetActive(false);
    GameController& game = stand.AddComponent<GameController>();
    GameController::instance = &game;
    game.SetGamePaused(true);
    EnemyController& far = Captain({200, 0, 0});
    Frames(50 * 30);
    EXPECT_EQ(far.Score(), 0);

    // The waits ran on through the pause; the next to end pays.
    game.SetGamePaused(false);
    Frames(50 * static_cast<int>(Tuning::instance->rival.shortDiapasonMaxTime + 1));
    EXPECT_GT(far.Score(), 0);
    GameController::instance = nullptr;
}

TEST_F(ScoreGrowthTest, StartingScoreIsReportedToTheBoard) {
    EnemyController& captain = Captain({200, 0, 0}, 40);
    Frames(1);
    EXPECT_EQ(captain.Score(), 40);
    EXPECT_EQ(board->MaxScore(), 40);
}

}  // namespace
}  // namespace brigade::test
