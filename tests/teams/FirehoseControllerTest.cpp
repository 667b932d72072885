/*
 * Hangs a hose between a follower and a point ahead of it and checks the line that
 * FirehoseController draws through three markers. On each fixed step the end marker goes to the
 * target, the middle one eases towards a raised point halfway, and the line is filled with samples
 * if the spans are long enough. Drawing needs both a living target and the active flag, and a
 * change to either shows from the following step.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/effects/LineRenderer.h"
#include "teams/FirehoseController.h"

namespace brigade::test {
namespace {

// A follower at the origin with its three hose markers under one parent,
// and the attachment point of a character ahead of it.
class FirehoseControllerTest : public ::testing::Test {
protected:
    FirehoseControllerTest() {
        Scene& scene = engine.scene();
        GameObject& mob = scene.CreateGameObject("Mob");
        GameObject& hose = scene.CreateGameObject("Hose", &mob.transform());
        // The line and all three markers are assigned before EndBuild, so the controller is fully
        // wired when building ends.
        scene.BeginBuild();
        line = &hose.AddComponent<LineRenderer>();
        firehose = &mob.AddComponent<FirehoseController>();
        firehose->line = line;
        const Vector3 markers[3] = {{0, 1, 0}, {0, 1.1f, 0.2f}, {0, 1, 0.4f}};
        for (int i = 0; i < 3; ++i) {
            Transform& marker = scene.CreateGameObject("Marker", &hose.transform()).transform();
            marker.SetLocalPosition(markers[i]);
            firehose->linePoints[static_cast<std::size_t>(i)] = &marker;
        }
        scene.EndBuild();
        ahead = &scene.CreateGameObject("Ahead").transform();
    }

    // Runs fixed steps one at a time, as the middle marker's easing depends on how many have
    // passed.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(Time::fixedDeltaTime());
    }

    Transform& Middle() const { return *firehose->linePoints[1]; }

    Engine engine;
    LineRenderer* line = nullptr;
    FirehoseController* firehose = nullptr;
    Transform* ahead = nullptr;
};

TEST_F(FirehoseControllerTest, ShortSpansDrawOnlyTheThreeControlPoints) {
    // The target lies where the end marker already is. Each span starts at about 0.22, room for
    // one segment of 0.15, so no sample falls between the control points.
    ahead->SetPosition({0, 1, 0.4f});
    firehose->SetEndConnectTarget(*ahead);
    Steps(1);
    ASSERT_TRUE(line->enabled());
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(0), (Vector3{0, 1, 0}));
    EXPECT_EQ(line->GetPosition(2), (Vector3{0, 1, 0.4f}));
    EXPECT_FLOAT_EQ(line->startWidth, firehose->lineWidth);
    EXPECT_FLOAT_EQ(line->endWidth, firehose->lineWidth);
}

TEST_F(FirehoseControllerTest, ThreeUnitHoseSettlesIntoAnArcSampledEverySegment) {
    ahead->SetPosition({0, 1, 3});
    firehose->SetEndConnectTarget(*ahead);
    // Enough steps for the middle to come to rest, at half of the 3 units along z.
    Steps(150);
    EXPECT_NEAR(Middle().localPosition().y, FirehoseController::MIDDLE_HEIGHT, 1e-3f);
    EXPECT_NEAR(Middle().localPosition().z, 1.5f, 1e-3f);
    // Two spans of about 1.53 at 0.15 a segment: nine samples each.
    EXPECT_EQ(line->positionCount(), 21);
    // The arc sags above the straight line between the ends.
    EXPECT_GT(line->GetPosition(5).y, 1.0f);
}

TEST_F(FirehoseControllerTest, CutOrHiddenHoseStopsDrawingFromTheNextStep) {
    ahead->SetPosition({0, 1, 3});
    firehose->SetEndConnectTarget(*ahead);
    Steps(1);
    ASSERT_TRUE(line->enabled());
    firehose->DisableLine();
    Steps(1);
    // Cutting the hose leaves the active flag alone, so the flag by itself does not mean that a
    // line is drawn.
    EXPECT_TRUE(firehose->LineActive());
    EXPECT_FALSE(line->enabled());

    firehose->SetEndConnectTarget(*ahead);
    firehose->SetLineActive(false);
    Steps(1);
    EXPECT_FALSE(line->enabled());
    // Hiding keeps the connection: the line returns without another SetEndConnectTarget.
    firehose->SetLineActive(true);
    Steps(1);
    EXPECT_TRUE(line->enabled());
}

TEST_F(FirehoseControllerTest, EndFollowsAJumpAtOnceWhileTheMiddleCatchesUp) {
    ahead->SetPosition({0, 1, 3});
    firehose->SetEndConnectTarget(*ahead);
    Steps(150);
    ahead->SetPosition({4, 1, 3});
    Steps(1);
    EXPECT_EQ(firehose->linePoints[2]->position(), (Vector3{4, 1, 3}));
    // The middle now heads for x = 2, half of the jump to 4, and must cover some of that way but
    // less than half in one step.
    const float firstStep = Middle().localPosition().x;
    EXPECT_GT(firstStep, 0);
    EXPECT_LT(firstStep, 1);
    Steps(100);
    EXPECT_NEAR(Middle().localPosition().x, 2, 1e-3f);
}

TEST_F(FirehoseControllerTest, CharacterAheadDestroyedLeavesNoHose) {
    firehose->SetEndConnectTarget(*ahead);
    Steps(1);
    ASSERT_TRUE(line->enabled());
    Destroy(ahead->gameObject());
    // Nobody calls DisableLine here; the controller has to notice by itself that its target is
    // gone.
    Steps(2);
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(firehose->ConnectTarget(), nullptr);
}

}  // namespace
}  // namespace brigade::test
