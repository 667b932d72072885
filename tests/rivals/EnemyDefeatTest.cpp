#include "RivalFixture.h"

#include "flow/EventController.h"
#include "teams/CollisionController.h"

namespace brigade::test {
namespace {

// The division truncates, so 10 pays 3; 2 would pay 0 and is raised to 1, and 9000 would pay 3000
// and is held at 1000.
TEST(KillRewardTest, AThirdOfTheScoreWithinOneAndAThousand) {
    EXPECT_EQ(EnemyController::KillReward(0), 1);
    EXPECT_EQ(EnemyController::KillReward(2), 1);
    EXPECT_EQ(EnemyController::KillReward(10), 3);
    EXPECT_EQ(EnemyController::KillReward(3000), 1000);
    EXPECT_EQ(EnemyController::KillReward(9000), 1000);
}

class EnemyDefeatTest : public RivalFixture {
protected:
    // A captain in view of the camera, with `followers` in its team.
    EnemyController& OnScreen(int followers, int score) {
        EnemyController& captain = Captain({2, 0, 6}, score);
        Frames(1);
        Grow(*captain.leaderController, followers);
        return captain;
    }
    void Hit(EnemyController& captain, Collider& jet) { captain.waterpressureDetector->OnTriggerEnter(jet); }

public:
    // Public because each TEST_F body is a class derived from this one, and a derived class may
    // not form &EnemyDefeatTest::Dead from a protected member.
    int deaths = 0;
    void Dead(EnemyController&) { ++deaths; }
};

TEST_F(EnemyDefeatTest, PlayersBiggerTeamKnocksOutAndIsPaid) {
    EnemyController& captain = OnScreen(5, 30);
    captain.enemyDeadEvent.Subscribe<EnemyDefeatTest>(this, &EnemyDefeatTest::Dead);
    Grow(*player->leaderController, 6);
    const int before = player->Score();
    Hit(captain, Jet(*player));

    EXPECT_EQ(captain.MobState(), MobStatesType::WaterPushed);
    EXPECT_FALSE(captain.leaderController->Enableb());
    // A captain on its own counts as 1, so 0 means that the captain itself no longer counts
    // either.
    EXPECT_EQ(captain.Members(), 0);
    // The captain's score of 30 pays a third, which is 10.
    EXPECT_EQ(player->Score(), before + 10);
    // Hit again while flying: nothing more.
    Hit(captain, Jet(*player));
    EXPECT_EQ(player->Score(), before + 10);

    // Both ids are taken while the captain still exists, since the frames below destroy it and its
    // jet could not be asked for afterwards.
    const ObjectId id = ObjectId::Of(captain.Transform().gameObject());
    const ColliderId water = ColliderId::Of(Jet(captain));
    // 105 frames of 1/50 s make 2.1 s, just past the end of the flight.
    Frames(50 * 2 + 5);
    EXPECT_EQ(deaths, 1);
    // The pool finds a leader by its object and by its water collider, so both entries have to go.
    EXPECT_EQ(CharactersGameDataPool::instance->GetLeaderController(id), nullptr);
    EXPECT_EQ(CharactersGameDataPool::instance->GetLeaderController(water), nullptr);
}

TEST_F(EnemyDefeatTest, EqualTeamsCannotHurtEachOther) {
    EnemyController& captain = OnScreen(6, 30);
    Grow(*player->leaderController, 6);
    Hit(captain, Jet(*player));
    EXPECT_NE(captain.MobState(), MobStatesType::WaterPushed);
    EXPECT_TRUE(captain.leaderController->Enableb());
}

TEST_F(EnemyDefeatTest, RivalBeatenByRivalPaysThePlayerNothing) {
    // With a score of 300 this captain would be worth 100 to the player, so an unpaid reward shows
    // clearly.
    EnemyController& victim = OnScreen(1, 300);
    EnemyController& bully = Captain({-2, 0, 6});
    Frames(1);
    Grow(*bully.leaderController, 4);
    const int before = player->Score();
    Hit(victim, Jet(bully));
    EXPECT_EQ(victim.MobState(), MobStatesType::WaterPushed);
    EXPECT_EQ(player->Score(), before);
}

TEST_F(EnemyDefeatTest, OffScreenCaptainIsNeverBeaten) {
    // The camera stands at z -15 and looks towards the origin, so z -60 lies behind it.
    EnemyController& captain = Captain({0, 0, -60});
    Frames(1);
    // Twenty followers rule out team size as the reason why the hit has no effect.
    Grow(*player->leaderController, 20);
    Hit(captain, Jet(*player));
    EXPECT_NE(captain.MobState(), MobStatesType::WaterPushed);
}

TEST_F(EnemyDefeatTest, UnknownWaterIsIgnored) {
    EnemyController& captain = OnScreen(0, 0);
    // This collider belongs to no team, so there is no attacker to compare sizes with.
    GameObject& stray = engine.scene().CreateGameObject("Stray");
    Hit(captain, stray.AddComponent<BoxCollider>());
    EXPECT_NE(captain.MobState(), MobStatesType::WaterPushed);
}

TEST_F(EnemyDefeatTest, LevelEndRemovesEveryCaptainOnce) {
    EnemyController& a = OnScreen(0, 0);
    a.enemyDeadEvent.Subscribe<EnemyDefeatTest>(this, &EnemyDefeatTest::Dead);
    Grow(*player->leaderController, 3);
    Hit(a, Jet(*player));
    // Removed by the level end while flying, and not once more 2 s later.
    EventController::LevelEnd_Call();
    // Three seconds outlast the flight, so a second death event would be counted by now.
    Frames(50 * 3);
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace brigade::test
