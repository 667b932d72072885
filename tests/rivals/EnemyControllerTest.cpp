/*
 * Runs a single captain beside the player's leader for a few frames and checks what follows from
 * team size and distance: the member counter, the danger sign and whether the captain may move.
 */
#include "RivalFixture.h"

#include "platform/animation/Animation.h"
#include "platform/ui/TextMesh.h"
#include "rivals/EnemyMove.h"
#include "ui/MembersCounter.h"

namespace brigade::test {
namespace {

using EnemyControllerTest = RivalFixture;

TEST_F(EnemyControllerTest, LoneCaptainCountsItself) {
    // Nobody joins, so the team size never changes: the counter reads 1 from
    // the first frame all the same.
    EnemyController& captain = Captain({10, 0, 10});
    Frames(1);
    EXPECT_EQ(captain.membersCounter->countText->text(), "1");
    EXPECT_FALSE(captain.Name().empty());
}

TEST_F(EnemyControllerTest, DangerSignShowsOnlyForALargerTeamThanThePlayers) {
    EnemyController& captain = Captain({10, 0, 10});
    GameObject& sign = captain.dangerAnim->gameObject();
    Frames(2);
    EXPECT_FALSE(sign.activeSelf());
    // Two more on each side keeps the teams equal, which must not raise the sign; the single
    // follower added to the captain later tips the balance.
    Grow(*captain.leaderController, 2);
    Grow(*player->leaderController, 2);
    Frames(2);
    EXPECT_FALSE(sign.activeSelf()) << "equal teams";
    Grow(*captain.leaderController, 1);
    Frames(2);
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_TRUE(captain.dangerAnim->isPlaying());
}

TEST_F(EnemyControllerTest, FarCaptainStandsStillAndCannotBeHit) {
    // The player's leader stands at the origin, so the captain is 100 units away, too far for
    // InRadius.
    EnemyController& captain = Captain({0, 0, 100});
    Frames(2);
    EXPECT_FALSE(captain.InRadius());
    EXPECT_FALSE(captain.enemyMove->MoveEnabled());
}

}  // namespace
}  // namespace brigade::test
