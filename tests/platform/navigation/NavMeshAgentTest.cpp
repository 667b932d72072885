/*
 * Walks agents over freshly built meshes and checks where they end up, how fast they go and what
 * they report about their path. A test fills the fixture's input, builds the mesh, makes an agent,
 * gives it a destination and then runs frames of one fixed step each. SetDestination only files a
 * request that a later frame answers, so corners and status are read after at least one frame. The
 * mesh is reached through NavMesh's static functions, so an agent walks on whatever was built
 * last, and a rebuild or Clear in mid-test changes what it can do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "NavTestCity.h"
#include "platform/core/Mathf.h"

namespace brigade::test {
namespace {

using NavMeshAgentTest = NavTestCity;

TEST_F(NavMeshAgentTest, WalksAroundABuildingToItsDestinationWithoutEverEnteringIt) {
    for (float yaw : {0.0f, 35.0f}) {
        // 8 wide along x and 24 deep along z, so at yaw 0 it spans z -12 to 12 and blocks the
        // straight line from x -15 to 15. The ground ends at z 20 and -20, which leaves a way
        // round both ends.
        input.footprints = {{{0, 0, 0}, {8, 24}, yaw}};
        BuildOrFail();
        NavMeshAgent& agent = MakeAgent({-15, 0, 2});
        const Vector3 goal{15, 0, -1};
        ASSERT_TRUE(agent.SetDestination(goal));
        EXPECT_TRUE(agent.pathPending());
        bool entered = false;
        // The callback runs after every frame and `|=` keeps a hit, so even a single step inside
        // the walls is remembered.
        WalkUntilRest(agent, 60,
                      [&] { entered |= InsideFootprint(input.footprints[0], agent.transform().position()); });
        EXPECT_FALSE(entered) << "yaw " << yaw;
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_LT(Vector3::Distance(agent.transform().position(), goal), 0.05f) << "yaw " << yaw;
        EXPECT_EQ(agent.velocity(), Vector3::zero());
        EXPECT_NEAR(agent.remainingDistance(), 0, 0.05f);
        // The next yaw makes its own agent in the same engine, so this one must not stay behind.
        Destroy(agent.gameObject());
    }
}

TEST_F(NavMeshAgentTest, PathCornersStartAtTheAgentAndAddUpToTheRemainingDistance) {
    input.footprints = {{{0, 0, 0}, {8, 24}, 0}};
    BuildOrFail();
    NavMeshAgent& agent = MakeAgent({-15, 0, 0});
    agent.SetDestination({15, 0, 0});
    // Enough steps to get the agent moving, so its velocity has a direction, while the building
    // still lies between it and the goal.
    for (int i = 0; i < 20; ++i) engine.Frame(Time::fixedDeltaTime());
    const auto corners = agent.pathCorners();
    ASSERT_GE(corners.size(), 3u);  // around the building, not through it
    EXPECT_EQ(corners.front(), agent.transform().position());
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), sum);
    // Straight across would be 30. Round one end, by (-4, 12) and (4, 12), it is about 16.3 + 8 +
    // 16.3 = 40.6, so the sum stays above 30 after the short walk so far.
    EXPECT_GT(sum, 30);
    // It faces the way it walks.
    const Vector3 facing = agent.transform().forward(), heading = agent.velocity().normalized();
    // Both are unit vectors, so 0.9 allows about 26 degrees between them while the agent is still
    // turning.
    EXPECT_GT(Vector3::Dot(facing, heading), 0.9f);
}

TEST_F(NavMeshAgentTest, PushedIntoABuildingItIsPutBackOnTheGroundAndStillArrives) {
    input.footprints = {{{0, 0, 0}, {8, 24}, 0}};
    BuildOrFail();
    NavMeshAgent& agent = MakeAgent({-15, 0, 0});
    const Vector3 goal{15, 0, 0};
    agent.SetDestination(goal);
    for (int i = 0; i < 30; ++i) engine.Frame(Time::fixedDeltaTime());
    agent.transform().SetPosition({-3.5f, 0, 0});  // half a unit inside the wall
    // One frame has to be enough to bring it back out. The destination is not given again, so the
    // walk that follows also shows that the push did not lose it.
    engine.Frame(Time::fixedDeltaTime());
    EXPECT_FALSE(InsideFootprint(input.footprints[0], agent.transform().position()));
    // Watched only from here on, since the push itself put the agent inside.
    bool entered = false;
    WalkUntilRest(agent, 60, [&] { entered |= InsideFootprint(input.footprints[0], agent.transform().position()); });
    EXPECT_FALSE(entered);
    EXPECT_LT(Vector3::Distance(agent.transform().position(), goal), 0.05f);
}

TEST_F(NavMeshAgentTest, StopsInsideItsStoppingDistanceAtRest) {
    BuildOrFail();
    NavMeshAgent& agent = MakeAgent({-10, 0, 0});
    agent.SetStoppingDistance(1.5f);
    const Vector3 goal{10, 0, 0};
    agent.SetDestination(goal);
    WalkUntilRest(agent, 30);
    const float left = Vector3::Distance(agent.transform().position(), goal);
    // The agent starts braking once 1.5 or less remains and rolls on a little, so it rests inside
    // that distance. The lower bound shows that it did not simply walk on to the goal.
    EXPECT_LT(left, 1.5f);
    EXPECT_GT(left, 0.2f);
    EXPECT_EQ(agent.velocity(), Vector3::zero());
}

// Every step the agent makes for its speed, for none inside its stopping
// distance, and for no more than lets it brake to rest on the last corner,
// all measured along the corners still ahead; it gets there at its
// acceleration.
TEST_F(NavMeshAgentTest, EachStepSpeedFollowsTheRemainingDistance) {
    struct Case {
        float speed, acceleration, stoppingDistance;
    };
    // Braking from full speed takes speed² / (2 * acceleration): 0.77, 0.77, 9 and 1 units. So the
    // second case stops well within its 1.5, while the third must slow down long before its
    // stopping distance of 4 begins.
    const Case cases[] = {{3.5f, 8, 0}, {3.5f, 8, 1.5f}, {6, 2, 4}, {1, 0.5f, 0}};
    input.footprints = {{{0, 0, 0}, {8, 24}, 20}};
    BuildOrFail();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " stopping " << c.stoppingDistance);
        NavMeshAgent& agent = MakeAgent({-15, 0, 3});
        agent.SetSpeed(c.speed);
        agent.SetAcceleration(c.acceleration);
        agent.SetStoppingDistance(c.stoppingDistance);
        agent.SetDestination({15, 0, -2});
        // The first frame finds the path. Until then the remaining distance is infinite and no
        // target speed follows from it.
        engine.Frame(Time::fixedDeltaTime());
        ASSERT_GE(agent.pathCorners().size(), 3u);
        int braking = 0;
        // An agent that has not yet set off is also at zero velocity, so rest ends the loop only
        // after braking has been seen.
        while (agent.velocity() != Vector3::zero() || braking == 0) {
            // Both values are taken before the frame, because the step chooses its speed from the
            // state it starts in.
            const float remaining = agent.remainingDistance(), before = agent.velocity().magnitude();
            float target = c.stoppingDistance > 0 && remaining <= c.stoppingDistance ? 0 : c.speed;
            // The highest speed that can still be braked to zero over the distance left: with
            // acceleration 8 and 0.25 remaining, sqrt(2 * 8 * 0.25) = 2.
            target = std::min(target, std::sqrt(2 * c.acceleration * remaining));
            if (target < c.speed) ++braking;
            engine.Frame(Time::fixedDeltaTime());
            if (agent.pathCorners().size() <= 1) break;  // arrived: at rest on the last corner
            // One step changes the speed by at most acceleration times step length, towards the
            // target. The tolerance grows with the case's speed, for example 3.5e-4 at 3.5.
            ASSERT_NEAR(agent.velocity().magnitude(),
                        Mathf::MoveTowards(before, target, c.acceleration * Time::fixedDeltaTime()), 1e-4f * c.speed)
                << "remaining " << remaining;
            ASSERT_LT(braking, 1000) << "never stops";
        }
        EXPECT_GT(braking, 2) << "the walk ends braking";
        Destroy(agent.gameObject());
    }
}

TEST_F(NavMeshAgentTest, PathStatusTellsReachableWalledInAndOffTheMesh) {
    // Four buildings closing a yard in the middle of the ground.
    input.footprints = {
        {{0, 0, 8}, {20, 4}, 0}, {{0, 0, -8}, {20, 4}, 0}, {{8, 0, 0}, {4, 20}, 0}, {{-8, 0, 0}, {4, 20}, 0}};
    // The blocks overlap at their corners, so the yard, from -6 to 6 on both axes, has no gap. The
    // outer walls stand at 10.
    BuildOrFail();
    NavMeshAgent& agent = MakeAgent({-25, 0, 0});
    struct Case {
        Vector3 destination;
        NavMeshPathStatus status;
    };
    const Case cases[] = {
        {{25, 0, 15}, NavMeshPathStatus::PathComplete},
        {{0, 0, 0}, NavMeshPathStatus::PathPartial},
        {{0, 0, 500}, NavMeshPathStatus::PathInvalid},
    };
    for (const Case& c : cases) {
        // Even the point far off the ground is accepted here; only the next frame tells the three
        // apart.
        ASSERT_TRUE(agent.SetDestination(c.destination));
        EXPECT_TRUE(std::isinf(agent.remainingDistance()));
        engine.Frame(Time::fixedDeltaTime());
        EXPECT_FALSE(agent.pathPending());
        EXPECT_EQ(agent.pathStatus(), c.status) << c.destination.x << ", " << c.destination.z;
        // A partial path still has corners, leading as near as the agent can get; an invalid one
        // has none.
        EXPECT_EQ(agent.pathCorners().empty(), c.status == NavMeshPathStatus::PathInvalid);
    }
    // The walled-in agent walks to the yard's wall and stands there.
    agent.SetDestination({0, 0, 0});
    WalkUntilRest(agent, 60);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    // The nearest ground outside the block starts 10 from its centre, so a smaller distance would
    // mean the agent got into a wall or the yard.
    EXPECT_GT(Vector3::Distance(agent.transform().position(), {0, 0, 0}), 10);
}

TEST_F(NavMeshAgentTest, DisabledAgentsAndMissingMeshesTakeNoDestination) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));  // no mesh yet
    BuildOrFail();
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    for (int i = 0; i < 10; ++i) engine.Frame(Time::fixedDeltaTime());
    ASSERT_TRUE(agent.hasPath());

    // Disabling drops the path and the velocity at once, with no frame in between.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    EXPECT_FALSE(agent.SetDestination({10, 0, 0}));
    const Vector3 stoppedAt = agent.transform().position();
    for (int i = 0; i < 10; ++i) engine.Frame(Time::fixedDeltaTime());
    EXPECT_EQ(agent.transform().position(), stoppedAt);

    // Enabled again, so that only the cleared mesh can be the reason for the refusal below.
    agent.SetEnabled(true);
    NavMesh::Clear();
    EXPECT_FALSE(agent.SetDestination({10, 0, 0}));
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshStandsStillUntilAMeshReachesIt) {
    BuildOrFail();
    // The ground ends at x 30, so this is 70 units off the mesh. The request is still taken, but
    // the agent must not move or be pulled onto the mesh.
    NavMeshAgent& agent = MakeAgent({100, 0, 0});
    ASSERT_TRUE(agent.SetDestination({0, 0, 0}));
    engine.Frame(Time::fixedDeltaTime());
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.transform().position(), Vector3(100, 0, 0));

    // Now the ground reaches x 110 and lies under the agent at 100.
    input.groundSize = {220, 40};
    BuildOrFail();
    agent.SetDestination({0, 0, 0});
    // 100 units in 60 seconds needs an average of about 1.7 units a second.
    WalkUntilRest(agent, 60);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(Vector3::Distance(agent.transform().position(), {0, 0, 0}), 0.05f);
}

}  // namespace
}  // namespace brigade::test
