/*
 * Checks how a mob moves in its different roles: chasing a leader, walking between targets on a
 * navigation mesh, and running off after a rescue. Each group builds on MobWorld and advances it
 * frame by frame, then reads the mob's state, target, velocity or position. Where the moment of a
 * change matters, a test looks shortly before and shortly after it.
 */
#include <gtest/gtest.h>

#include "MobFixture.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "teams/NavMeshTools.h"

namespace brigade::test {
namespace {

// Followers chase a body; the leader here is driven by its velocity alone.
class Following : public MobWorld {
protected:
    // The follower starts 6 units away, far outside its detector's radius of 1.2, so the contact
    // that recruits it is reported by hand through Touch.
    void SetUp() override {
        leader = MakeLeader({0, 0, 0}, MobTypes::PlayerTeamMember, 10, 5);
        follower = &MakeMob({-6, 0, 0});
        Touch(*follower, leader);
    }
    // The velocity is set anew before each frame, so a push from the follower cannot leave the
    // leader drifting.
    void StepWithLeaderAt(const Vector3& velocity) {
        leader.body->SetVelocity(velocity);
        engine.Frame(Time::fixedDeltaTime());
    }
    float Gap() const {
        return Vector3::Distance(leader.object->transform().position(), follower->transform().position());
    }

    TestLeader leader;
    MobController* follower = nullptr;
};

TEST_F(Following, ClosesInOnAStandingLeaderThenBrakesToRest) {
    int steps = 0;
    // The limit of 200 steps keeps a follower that never arrives from hanging the test; the
    // assertion after the loop tells the two ways out apart.
    while (Gap() > MobMove::STOP_DISTANCE && steps++ < 200) {
        StepWithLeaderAt({});
        // Measured again after the frame: the step that brings the follower into range may already
        // end the run, so Run is demanded only while it is still outside.
        if (Gap() > MobMove::STOP_DISTANCE) {
            EXPECT_EQ(follower->MobState(), MobStatesType::Run);
        }
    }
    ASSERT_LE(Gap(), MobMove::STOP_DISTANCE);
    StepWithLeaderAt({});
    EXPECT_EQ(follower->MobState(), MobStatesType::Idle);
    // Each step sheds the step length x 7 of what is left.
    const float before = follower->mainRigidbody->velocity().magnitude();
    StepWithLeaderAt({});
    EXPECT_NEAR(follower->mainRigidbody->velocity().magnitude(), before * (1 - 0.02f * 7), 0.05f * before);
    // Keeping 0.86 of the speed per step leaves less than a millionth of it after 100 steps.
    for (int i = 0; i < 100; ++i) StepWithLeaderAt({});
    EXPECT_LT(follower->mainRigidbody->velocity().magnitude(), 0.01f);
    EXPECT_EQ(follower->MobState(), MobStatesType::Idle);
    EXPECT_GT(Gap(), 0.5f);
}

TEST_F(Following, NeverOvertakesALeaderOnTheMoveEvenWhenFaster) {
    // Starting ahead makes the follower drop back first, and its speed of 8 against the leader's 4
    // would be enough to overtake.
    follower->transform().SetPosition({2, 0, 3});  // beside the leader, a little ahead
    leader.data->SetMoveSpeedForChainFollowers(8);
    bool passedBehind = false;
    for (int i = 0; i < 150; ++i) {
        StepWithLeaderAt({4, 0, 0});
        // Positive when the follower trails along x, the direction in which the leader moves.
        const float behind = leader.object->transform().position().x - follower->transform().position().x;
        // Latched: from the first step behind the leader, each later step must find the follower
        // still behind.
        if (behind > 0) passedBehind = true;
        if (passedBehind) {
            EXPECT_GT(behind, 0) << "step " << i;
        }
    }
    // Without this the loop would also pass for a follower that never dropped back at all.
    EXPECT_TRUE(passedBehind);
    EXPECT_LT(Gap(), 2.5f);
}

// Pedestrians on a bare 60 x 60 ground.
class Wandering : public MobWorld {
protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<NavMesh>());
        NavMeshInput ground;
        ground.groundSize = {60, 60};
        ASSERT_TRUE(NavMesh::Build(ground));
    }
    // The mesh is reached through static calls and would otherwise outlast the test that built it.
    void TearDown() override { NavMesh::Clear(); }

    // The mob is made without a role so that the agent is in place before it becomes a pedestrian.
    MobController& Pedestrian(const Vector3& at) {
        MobController& mob = MakeMob(at, MobTypes::None);
        NavMeshAgent& agent = mob.gameObject().AddComponent<NavMeshAgent>();
        agent.SetStoppingDistance(0.5f);
        mob.mobMove->navMeshAgent = &agent;
        mob.SetMobType(MobTypes::Pedepedestrian);
        return mob;
    }
    void AddWalkTarget(const Vector3& at) {
        GameObject& target = engine.scene().CreateGameObject("WalkTarget");
        target.transform().SetPosition(at);
        resources->walkTargets.emplace_back(target.transform());
    }
};

TEST_F(Wandering, WithoutWalkTargetsAPedestrianStandsForever) {
    MobController& mob = Pedestrian({0, 0, 0});
    Step(5);
    EXPECT_FALSE(mob.mobMove->HasTarget());
    EXPECT_EQ(mob.MobState(), MobStatesType::Idle);
    EXPECT_NEAR(Vector3::Distance(mob.transform().position(), {0, 0, 0}), 0, 0.01f);
}

TEST_F(Wandering, WaitsThenWalksToATargetAndPausesOnArrival) {
    AddWalkTarget({6, 0, 0});
    MobController& mob = Pedestrian({0, 0, 0});
    // 1.9 and then 2.1 seconds in all enclose the pause of 2 seconds set by MakeMob.
    Step(1.9f);
    EXPECT_FALSE(mob.mobMove->HasTarget());
    Step(0.2f);
    ASSERT_TRUE(mob.mobMove->HasTarget());
    EXPECT_EQ(mob.MobState(), MobStatesType::Walk);

    int steps = 0;
    while (mob.MobState() == MobStatesType::Walk && steps++ < 500) Step(0.02f);
    EXPECT_EQ(mob.MobState(), MobStatesType::Idle);
    EXPECT_LT(Vector3::Distance(mob.transform().position(), {6, 0, 0}), 0.5f);
    // The only target is where it stands: it picks it again after its
    // pause, and arrives at once.
    Step(1.9f);
    EXPECT_FALSE(mob.mobMove->HasTarget());
    // The target may be held for a single step, so it is looked for after each one, from 1.9 to
    // 2.1 seconds after the arrival.
    bool pickedAgain = false;
    for (int i = 0; i < 10; ++i) {
        Step(0.02f);
        pickedAgain |= mob.mobMove->HasTarget();
    }
    EXPECT_TRUE(pickedAgain);
}

TEST_F(Wandering, AnInactivePedestrianKeepsItsDestinationAndResumes) {
    // Far enough away that the mob is still walking when it is made inactive.
    AddWalkTarget({20, 0, 0});
    MobController& mob = Pedestrian({0, 0, 0});
    Step(2.1f);
    ASSERT_TRUE(mob.mobMove->HasTarget());

    mob.MobInRadius(false);
    EXPECT_EQ(mob.MobType(), MobTypes::Inactive);
    EXPECT_TRUE(mob.mobMove->MoveEnabled());
    EXPECT_TRUE(mob.leaderDetector->collider->enabled());
    Step(1);
    EXPECT_TRUE(mob.mobMove->HasTarget());

    mob.MobInRadius(true);
    // Read before another frame runs, so no new pause has had time to pass.
    EXPECT_TRUE(mob.mobMove->HasTarget());
    EXPECT_EQ(mob.mobMove->TargetPosition(), Vector3(20, 0, 0));
    int steps = 0;
    while (mob.MobState() == MobStatesType::Walk && steps++ < 1000) Step(0.02f);
    EXPECT_LT(Vector3::Distance(mob.transform().position(), {20, 0, 0}), 0.5f);
}

TEST_F(Wandering, RandomPointsLieOnTheMeshAndAreBoundedWithoutOne) {
    MobController& mob = Pedestrian({0, 0, 0});
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = mob.mobMove->GetRandomPoint();
        EXPECT_LE(std::abs(p.x), 30.0f);
        EXPECT_LE(std::abs(p.z), 30.0f);
    }
    // With the mesh gone the random point falls back to the mob's own position.
    NavMesh::Clear();
    EXPECT_EQ(mob.mobMove->GetRandomPoint(), mob.transform().position());
}

TEST_F(Wandering, RemainingDistanceFollowsThePathCorners) {
    MobController& mob = Pedestrian({0, 0, 0});
    NavMeshAgent& agent = *mob.mobMove->navMeshAgent;
    // -1 stands for a distance that is not known: here no destination is set, and below the path
    // is not ready until a frame has run.
    EXPECT_EQ(NavMeshTools::GetPathRemainingDistance(agent), -1);
    agent.SetDestination({10, 0, 0});
    EXPECT_EQ(NavMeshTools::GetPathRemainingDistance(agent), -1);  // still planning
    Step(0.02f);
    EXPECT_NEAR(NavMeshTools::GetPathRemainingDistance(agent), agent.remainingDistance(), 1e-4f);
    EXPECT_NEAR(NavMeshTools::GetPathRemainingDistance(agent), 10, 0.6f);
}

using RescueRun = MobWorld;

// No mesh and no agent are needed for this run. The mob is turned before it gets its role, and a
// yaw of 90 makes +x its forward direction. The expected 2.7 is 0.9 of the speed 3, and the checks
// at 1.4 and 1.6 seconds enclose the run time of 1.5.
TEST_F(RescueRun, RunsStraightAheadForItsTimeThenWanders) {
    MobController& mob = MakeMob({0, 0, 0}, MobTypes::None);
    mob.transform().SetEulerAngles({0, 90, 0});
    mob.SetMobType(MobTypes::Rescued);
    Step(0.1f);
    EXPECT_EQ(mob.MobState(), MobStatesType::Run);
    EXPECT_NEAR(mob.mainRigidbody->velocity().x, 2.7f, 0.01f);
    Step(1.3f);
    EXPECT_EQ(mob.MobType(), MobTypes::Rescued);
    Step(0.2f);
    EXPECT_EQ(mob.MobType(), MobTypes::Pedepedestrian);
    EXPECT_TRUE(mob.mobMove->MoveEnabled());
}

TEST_F(RescueRun, ARunOfNoTimeEndsInTheFirstStep) {
    MobController& mob = MakeMob({0, 0, 0}, MobTypes::None);
    // Must be set before the role, which starts the run.
    mob.mobMove->resqueRunTime = 0;
    mob.SetMobType(MobTypes::Rescued);
    Step(0.02f);
    EXPECT_EQ(mob.MobType(), MobTypes::Pedepedestrian);
}

}  // namespace
}  // namespace brigade::test
