/*
 * Checks the camera's follow factor and the shake of a view, one engine frame at a time. The
 * fixture puts the shake on a parent and the view below it at REST, and RunShake plays 30 frames
 * of 1/60 s. That is 0.5 s against a shake time of 0.25 s, so the jolts are over before a test
 * compares the view with REST.
 */
#include <gtest/gtest.h>

#include "camera/CameraFolower.h"
#include "camera/CameraShake.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace brigade::test {
namespace {

TEST(CameraFolowerTest, FollowFactorIsTenTimesTheStepClampedToOne) {
    const std::pair<float, float> cases[] = {{0, 0}, {0.02f, 0.2f}, {0.05f, 0.5f}, {0.1f, 1}, {0.5f, 1}};
    for (auto [step, factor] : cases) EXPECT_FLOAT_EQ(CameraFolower::FollowFactor(step), factor) << step;
}

class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        // A fixed seed makes the jolts the same on each run.
        Random::InitState(7);
        GameObject& rig = engine.scene().CreateGameObject("Rig");
        view = &engine.scene().CreateGameObject("View", &rig.transform()).transform();
        view->SetLocalPosition(REST);
        engine.scene().BeginBuild();
        shake = &rig.AddComponent<CameraShake>();
        shake->_cameraTransform = view;
        shake->_shakeTime = 0.25f;
        shake->_magnitude = 0.3f;
        engine.scene().EndBuild();
    }
    // Frames until every shake is over; true when some frame moved the view
    // off its rest within the magnitude on x and y, and never on z.
    bool RunShake() {
        bool moved = false;
        for (int frame = 0; frame < 30; ++frame) {
            engine.Frame(1.0f / 60);
            const Vector3 d = view->localPosition() - REST;
            EXPECT_LE(std::abs(d.x), 0.3f + 1e-5f);
            EXPECT_LE(std::abs(d.y), 0.3f + 1e-5f);
            EXPECT_FLOAT_EQ(d.z, 0);
            moved = moved || d != Vector3::zero();
        }
        return moved;
    }

    static constexpr Vector3 REST{1, 2, 3};
    Engine engine;
    Transform* view = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakeJoltsWithinTheMagnitudeAndReturnsExactlyToRest) {
    EXPECT_EQ(CameraShake::instance.get(), shake);
    shake->Shake();
    EXPECT_TRUE(RunShake());
    EXPECT_EQ(view->localPosition(), REST);
}

// The second shake starts two frames into the first, when the view may be off REST. Taking the
// position at that moment as the new rest would leave the camera displaced for good.
TEST_F(CameraShakeTest, OverlappingShakesStillEndAtTheFirstRest) {
    shake->Shake();
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    shake->Shake();
    RunShake();
    EXPECT_EQ(view->localPosition(), REST);
}

TEST_F(CameraShakeTest, MovingCameraIsLeftWhereTheLastJoltPutIt) {
    // With this flag the end of a shake must not write the old rest back.
    shake->movingCamera = true;
    shake->Shake();
    for (int frame = 0; frame < 30; ++frame) engine.Frame(1.0f / 60);
    EXPECT_NE(view->localPosition(), REST);
}

}  // namespace
}  // namespace brigade::test
