/*
 * Follows a pedestrian through its roles: recruited by a leader, linked into a chain, hit by a
 * rival's water, thrown and removed, or cleared away at the end of the level. Most cases call the
 * trigger handlers directly and so fix the order of contacts, while a few let a timed step bring
 * them about. The role decides which detectors and movement are on, and the first leader stays
 * recorded for good, which bars a second recruitment. Hose laying, hose cutting and removal are
 * delayed calls, so those tests step to just before and just after each moment.
 */
#include <gtest/gtest.h>

#include "MobFixture.h"

namespace brigade::test {
namespace {

using Recruitment = MobWorld;

TEST_F(Recruitment, TwoLeadersInOneStepTheFirstOneWins) {
    MobController& mob = MakeMob({0, 0, 0});
    TestLeader first = MakeLeader({1, 0, 0}, MobTypes::EnemyTeamMember, 5);
    TestLeader second = MakeLeader({-1, 0, 0}, MobTypes::PlayerTeamMember, 5);

    // Both contacts come before any step is run, so the outcome rests on call order alone: the
    // first call takes the mob and the second finds it taken.
    Touch(mob, first);
    Touch(mob, second);

    EXPECT_EQ(mob.CurrentLeader(), first.team);
    EXPECT_EQ(mob.MobType(), MobTypes::EnemyTeamMember);
    EXPECT_EQ(first.team->MembersCount(), 1);
    EXPECT_EQ(second.team->MembersCount(), 0);
    EXPECT_EQ(mob.gameObject().layer(), MobController::ENEMY_TEAM_LAYER);
}

TEST_F(Recruitment, FullOrDisabledLeadersAndColliderWithoutLeaderLeaveThePedestrianFree) {
    MobController& mob = MakeMob({0, 0, 0});
    // With room for nobody this team is full from the start, while the next one has five places
    // but is switched off. Each is turned down for its own reason.
    TestLeader full = MakeLeader({1, 0, 0}, MobTypes::EnemyTeamMember, 0);
    TestLeader disabled = MakeLeader({-1, 0, 0}, MobTypes::EnemyTeamMember, 5);
    disabled.team->SetEnableb(false);
    GameObject& wall = engine.scene().CreateGameObject("Wall");
    BoxCollider& wallCollider = wall.AddComponent<BoxCollider>();

    Touch(mob, full);
    Touch(mob, disabled);
    // The wall belongs to no leader, so the handler must cope with a collider for which none is
    // found.
    mob.OnLeaderTriggerEnter(wallCollider);
    EXPECT_EQ(mob.MobType(), MobTypes::Pedepedestrian);
    EXPECT_EQ(mob.CurrentLeader(), nullptr);

    // Still free, so any leader with room may take it later.
    TestLeader later = MakeLeader({0, 0, 1}, MobTypes::PlayerTeamMember, 5);
    Touch(mob, later);
    EXPECT_EQ(mob.CurrentLeader(), later.team);
    EXPECT_EQ(mob.MobType(), MobTypes::PlayerTeamMember);
    EXPECT_EQ(mob.gameObject().layer(), MobController::PLAYER_TEAM_LAYER);
}

TEST_F(Recruitment, DeadOrOnceRecruitedNeverJoinsAgain) {
    MobController& dead = MakeMob({0, 0, 0});
    // Here the role alone bars recruitment, as this mob has had no leader.
    dead.SetMobType(MobTypes::Dead);
    TestLeader leader = MakeLeader({1, 0, 0}, MobTypes::EnemyTeamMember, 5);
    Touch(dead, leader);
    EXPECT_EQ(leader.team->MembersCount(), 0);

    MobController& mob = MakeMob({0, 0, 3});
    Touch(mob, leader);
    ASSERT_EQ(leader.team->MembersCount(), 1);
    // Its captain falls; the body flies and the next leader finds nobody to take.
    leader.team->DestroyTeam();
    leader.team->SetEnableb(false);
    TestLeader next = MakeLeader({-1, 0, 0}, MobTypes::PlayerTeamMember, 5);
    // DestroyTeam has left the mob Dead, which would refuse the new leader by itself. With the
    // role changed to Inactive, what still bars it is the earlier leader, which CurrentLeader goes
    // on naming.
    mob.SetMobType(MobTypes::Inactive);
    Touch(mob, next);
    EXPECT_EQ(next.team->MembersCount(), 0);
    EXPECT_EQ(mob.CurrentLeader(), leader.team);
}

TEST_F(Recruitment, ALeaderBodyWalkingIntoTheDetectorRecruitsAndTheRecruitTakesTheTeamColour) {
    MobController& mob = MakeMob({0, 0, 0});
    // At 5 units the leader is outside the detector and the first step must change nothing; at 1
    // unit it is inside. The contact comes from the step here, not from a direct call.
    TestLeader leader = MakeLeader({5, 0, 0}, MobTypes::PlayerTeamMember, 5);
    Step(0.1f);
    ASSERT_EQ(mob.MobType(), MobTypes::Pedepedestrian);
    EXPECT_FALSE(mob.colorRender->helmet);

    leader.object->transform().SetPosition({1, 0, 0});
    Step(0.1f);

    EXPECT_EQ(mob.MobType(), MobTypes::PlayerTeamMember);
    const Material red = Material::Create("Red", Color::FromBytes(213, 94, 0));
    // The colour is set after the mob has joined, so it has to reach the recruit through the team.
    leader.team->ChangeTeamColor(red);
    EXPECT_EQ(mob.colorRender->material, red);
    EXPECT_TRUE(mob.colorRender->helmet);
    // A recruit stops looking for leaders and starts to feel water.
    EXPECT_FALSE(mob.leaderDetector->collider->enabled());
    EXPECT_TRUE(mob.waterpressureDetector->collider->enabled());
}

// The three switches a role is expected to leave behind. Where keepsPrevious is true they are not
// read.
struct RoleCase {
    MobTypes role;
    bool navigation, leaderDetector, waterDetector;
    // The roles that switch nothing keep what the role before them set.
    bool keepsPrevious;
};

class RoleSwitches : public MobWorld, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(RoleSwitches, SetMovementAndDetectors) {
    const RoleCase& c = GetParam();
    // Pedepedestrian starts with every switch on and None with every switch off, so a role that
    // touches nothing can be told from one that sets a value. EnemyCaptain, for example, must give
    // true after the first and false after the second.
    for (MobTypes before : {MobTypes::Pedepedestrian, MobTypes::None}) {
        MobController& mob = MakeMob({0, 0, 0}, before);
        mob.SetMobType(c.role);
        const bool wasOn = before == MobTypes::Pedepedestrian;
        EXPECT_EQ(mob.MobType(), c.role);
        EXPECT_EQ(mob.mobMove->MoveEnabled(), c.keepsPrevious ? wasOn : c.navigation);
        EXPECT_EQ(mob.leaderDetector->collider->enabled(), c.keepsPrevious ? wasOn : c.leaderDetector);
        EXPECT_EQ(mob.waterpressureDetector->collider->enabled(), c.keepsPrevious ? wasOn : c.waterDetector);
    }
}

// Both team roles keep just the water detector on; Rescued, Dead and None turn everything off.
// EnemyCaptain and Inactive are the two that leave the switches as they were.
INSTANTIATE_TEST_SUITE_P(EveryRole, RoleSwitches,
                         ::testing::Values(RoleCase{MobTypes::Pedepedestrian, true, true, true, false},
                                           RoleCase{MobTypes::EnemyTeamMember, false, false, true, false},
                                           RoleCase{MobTypes::EnemyCaptain, false, false, false, true},
                                           RoleCase{MobTypes::PlayerTeamMember, false, false, true, false},
                                           RoleCase{MobTypes::Rescued, false, false, false, false},
                                           RoleCase{MobTypes::Inactive, false, false, false, true},
                                           RoleCase{MobTypes::Dead, false, false, false, false},
                                           RoleCase{MobTypes::None, false, false, false, false}));

// A team of one, whose single member is the target, and a counter on that member's water event.
// Teams made in the tests are measured against that size of one.
class WaterHits : public MobWorld {
protected:
    void SetUp() override {
        own = MakeLeader({0, 0, -5}, MobTypes::EnemyTeamMember, 10);
        member = &Recruit(own, {0, 0, 0});
        member->onWaterPressureEvent.Subscribe(this, &WaterHits::Hit);
    }
    MobController& Recruit(const TestLeader& leader, const Vector3& at) {
        MobController& mob = MakeMob(at);
        Touch(mob, leader);
        return mob;
    }
    void Hit(IFollower&, Vector3 from) {
        ++hits;
        hitFrom = from;
    }
    // Calls the handler directly with the team's jet, so distance and physics play no part in
    // whether the water arrives.
    void Spray(const TestLeader& from) { member->OnWaterPressureTriggerEnter(*from.jet); }

    TestLeader own;
    MobController* member = nullptr;
    int hits = 0;
    Vector3 hitFrom;
};

TEST_F(WaterHits, OnlyABiggerForeignTeamCountsAndOnlyOnce) {
    TestLeader equal = MakeLeader({10, 0, 0}, MobTypes::EnemyTeamMember, 10);
    // One member against one: a team of the same size is no danger, and neither is the member's
    // own jet.
    Recruit(equal, {10, 0, 1});
    Spray(equal);
    Spray(own);
    EXPECT_EQ(hits, 0);

    TestLeader bigger = MakeLeader({-10, 0, 0}, MobTypes::PlayerTeamMember, 10);
    Recruit(bigger, {-10, 0, 1});
    // Two members against one make this team the bigger one, so its first spray counts. The second
    // spray must not raise the event again.
    Recruit(bigger, {-10, 0, 2});
    EXPECT_TRUE(member->CheckEnemyDangerous(ColliderId::Of(*bigger.jet)));
    EXPECT_FALSE(member->CheckEnemyDangerous(ColliderId::Of(*own.jet)));
    Spray(bigger);
    Spray(bigger);
    EXPECT_EQ(hits, 1);
    // The event carries the position of the jet, from which the throw direction is worked out.
    EXPECT_EQ(hitFrom, bigger.jet->transform().position());
}

TEST_F(WaterHits, UnknownWaterAndOffScreenMembersAreSpared) {
    GameObject& stray = engine.scene().CreateGameObject("StrayJet");
    BoxCollider& strayJet = stray.AddComponent<BoxCollider>();
    // This jet was not registered with any leader, so there is no team size to compare and the hit
    // is ignored.
    member->OnWaterPressureTriggerEnter(strayJet);

    TestLeader bigger = MakeLeader({-10, 0, 0}, MobTypes::PlayerTeamMember, 10);
    Recruit(bigger, {-10, 0, 1});
    Recruit(bigger, {-10, 0, 2});
    // Far out of view, the member is spared even from a team that is big enough.
    member->transform().SetPosition({100, 0, 0});
    Spray(bigger);
    EXPECT_EQ(hits, 0);

    // Back in view the same member can still be hit: the spared hit was not counted.
    member->transform().SetPosition({0, 0, 0});
    Spray(bigger);
    EXPECT_EQ(hits, 1);
}

// Starts each case with a recruit whose hose is already connected. The leader is 2 units away, so
// the hose is laid after 0.2 seconds and the half second in SetUp is ample.
class Pushes : public MobWorld {
protected:
    void SetUp() override {
        leader = MakeLeader({0, 0, -2}, MobTypes::EnemyTeamMember, 10);
        mob = &MakeMob({0, 0, 0});
        Touch(*mob, leader);
        Step(0.5f);  // the hose is laid
        ASSERT_NE(mob->firehose->ConnectTarget(), nullptr);
        alive = mob->gameObject();
    }
    TestLeader leader;
    MobController* mob = nullptr;
    // Turns false once the object is destroyed, so a test can ask about the mob after its raw
    // pointer has gone dead.
    Ref<GameObject> alive;
};

class PushTimings : public Pushes, public ::testing::WithParamInterface<bool> {};

// The steps add up to 0.66, 0.74, 1.16 and 1.24 seconds: one check on each side of 0.7 for the
// hose and of 1.2 for the body. Both kinds of push must keep the same times.
TEST_P(PushTimings, HoseIsCutAfterPointSevenAndTheBodyRemovedAfterOnePointTwo) {
    if (GetParam())
        mob->PushUp();
    else
        mob->PushInDirection({0, 0, -3});
    EXPECT_EQ(mob->MobType(), MobTypes::Dead);
    EXPECT_EQ(mob->MobState(), MobStatesType::WaterPushed);
    EXPECT_TRUE(mob->GetComponent<Animator>()->GetBool("isFly"));
    // The body is released from its constraints and given gravity, so that it can tumble and fall.
    EXPECT_EQ(mob->mainRigidbody->constraints(), RigidbodyConstraints::None);
    EXPECT_TRUE(mob->mainRigidbody->useGravity());

    Step(0.66f);
    EXPECT_NE(mob->firehose->ConnectTarget(), nullptr);
    Step(0.08f);
    EXPECT_EQ(mob->firehose->ConnectTarget(), nullptr);
    Step(0.42f);
    EXPECT_TRUE(alive);
    Step(0.08f);
    EXPECT_FALSE(alive);
}

// True runs the case with PushUp, false with PushInDirection.
INSTANTIATE_TEST_SUITE_P(UpAndAway, PushTimings, ::testing::Bool());

TEST_F(Pushes, AThrowGoesAwayFromTheWaterAndKeepsTheLastColour) {
    const Material before = mob->colorRender->material;
    // The argument is the point the water comes from, not a direction: 3 units behind the mob on
    // z, so the throw goes towards +z.
    mob->PushInDirection(mob->transform().position() - Vector3{0, 0, 3});
    // The team changes colour after the throw, and the thrown mob must no longer take part in
    // that.
    leader.team->ChangeTeamColor(Material::Create("Other", Color::white()));
    Step(0.02f);
    // The feet swing as the body tumbles; the body itself flies off along +z.
    EXPECT_GT(mob->mainRigidbody->velocity().z, 0.5f);
    EXPECT_EQ(mob->colorRender->material, before);
}

TEST_F(Pushes, DestroyMobCancelsAPendingPush) {
    mob->PushUp();
    mob->DestroyMob();
    // PushUp has queued both calls under these names. The object itself lasts until the next step,
    // so it can still be asked here.
    EXPECT_FALSE(mob->IsInvoking("CutOffFirehose"));
    EXPECT_FALSE(mob->IsInvoking("DestroyMob"));
    Step(0.02f);
    EXPECT_FALSE(alive);
}

using Chain = MobWorld;

// A span of 5 units over 10 gives a delay of 0.5 seconds: no hose yet at 0.46, connected at 0.56.
TEST_F(Chain, HoseConnectsAfterTheDistanceOverTenAndSpeedRunsDownTheChain) {
    TestLeader leader = MakeLeader({0, 0, 0}, MobTypes::PlayerTeamMember, 10, 4);
    MobController& first = MakeMob({0, 0, 5});  // 5 units from the leader's hose point
    MobController& second = MakeMob({0, 0, 1});
    Touch(first, leader);
    Touch(second, leader);
    // The second recruit follows the first one's body, not the leader's, yet starts with the
    // leader's speed of 4 because that was handed on when it linked.
    EXPECT_EQ(second.mobMove->LeaderRigidbody(), first.mainRigidbody);
    EXPECT_FLOAT_EQ(second.mobMove->LeaderSpeed(), 4);

    Step(0.46f);
    EXPECT_EQ(first.firehose->ConnectTarget(), nullptr);
    Step(0.1f);
    EXPECT_EQ(first.firehose->ConnectTarget(), leader.data->FirehoseConnectPoint());
    EXPECT_TRUE(first.firehose->LineActive());

    // Written once at the leader; both followers must have it without a step in between.
    leader.data->SetMoveSpeedForChainFollowers(9);
    EXPECT_FLOAT_EQ(first.mobMove->LeaderSpeed(), 9);
    EXPECT_FLOAT_EQ(second.mobMove->LeaderSpeed(), 9);
    EXPECT_FLOAT_EQ(second.ActorDataForChain().MoveSpeedForChainFollowers(), 9);
}

TEST_F(Chain, ARelinkMovesTheSpeedSubscriptionAndReplacesThePendingHose) {
    TestLeader leader = MakeLeader({0, 0, 0}, MobTypes::PlayerTeamMember, 10, 4);
    MobController& first = MakeMob({0, 0, 2});
    // Placed 28 units behind the first, this member has a hose pending at 2.8 seconds until the
    // relink replaces it with one at 3.0.
    MobController& second = MakeMob({0, 0, 30});
    Touch(first, leader);
    Touch(second, leader);
    // The first member is thrown; the second now follows the leader.
    first.onWaterPressureEvent.Raise(first, {0, 0, 3});
    EXPECT_EQ(second.mobMove->LeaderRigidbody(), leader.body);

    // The second member no longer listens to the first, so it keeps the leader's speed of 4.
    first.ActorDataForChain().SetMoveSpeedForChainFollowers(1);
    EXPECT_FLOAT_EQ(second.mobMove->LeaderSpeed(), 4);
    // Laid over the new distance (30 units), not the old one (28).
    Step(2.9f);
    // At 2.9 seconds the old delay of 2.8 has passed, so a hose here would mean that the earlier
    // call was not cancelled. At 3.1 the new one has run.
    EXPECT_EQ(second.firehose->ConnectTarget(), nullptr);
    Step(0.2f);
    EXPECT_EQ(second.firehose->ConnectTarget(), leader.data->FirehoseConnectPoint());
}

using AtLevelEnd = MobWorld;

TEST_F(AtLevelEnd, RemovesEveryoneButThePlayersFollowers) {
    TestLeader player = MakeLeader({0, 0, 0}, MobTypes::PlayerTeamMember, 10);
    TestLeader rival = MakeLeader({10, 0, 0}, MobTypes::EnemyTeamMember, 10);
    // References are kept in place of pointers, as most of these objects are gone by the time they
    // are checked.
    Ref<GameObject> pedestrian = MakeMob({5, 0, 5}).gameObject();
    Ref<GameObject> rescued = MakeMob({5, 0, -5}, MobTypes::Rescued).gameObject();
    MobController& rivalMember = MakeMob({10, 0, 1});
    Touch(rivalMember, rival);
    MobController& follower = MakeMob({0, 0, 1});
    Touch(follower, player);
    Ref<GameObject> rivalFollower = rivalMember.gameObject();
    Ref<GameObject> playerFollower = follower.gameObject();

    EventController::LevelEnd_Call();
    // Removal takes effect in this step. A free pedestrian, a rescued one and a rival's follower
    // go; a mob with the role PlayerTeamMember stays.
    Step(0.02f);

    EXPECT_FALSE(pedestrian);
    EXPECT_FALSE(rescued);
    EXPECT_FALSE(rivalFollower);
    EXPECT_TRUE(playerFollower);
}

}  // namespace
}  // namespace brigade::test
