#include <gtest/gtest.h>

#include <cmath>

#include "camera/InCameraViewChecker.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"

namespace brigade::test {
namespace {

// An orthographic camera at the origin looking along +z, 2 x 2 units wide, so
// viewport coordinates are exact: x = (world.x + 1) / 2, y = (world.y + 1) / 2.
class InCameraViewCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        camera = &engine.scene().CreateGameObject("Camera").AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1);
        camera->SetAspect(1);
        target = &engine.scene().CreateGameObject("Target").transform();
    }

    bool OnScreen(const Vector3& world) {
        target->SetPosition(world);
        return InCameraViewChecker::Check(camera, *target);
    }

    Engine engine;
    Camera* camera = nullptr;
    Transform* target = nullptr;
};

TEST_F(InCameraViewCheckerTest, EdgesAreInsideAndJustBeyondThemIsOutside) {
    struct Case {
        Vector3 world;
        bool onScreen;
    };
    const Case cases[] = {
        {{0, 0, 5}, true},        {{-1, 0, 5}, true},  // x = 0
        {{1, 0, 5}, true},                             // x = 1
        {{0, 1, 5}, true},                             // y = 1
        {{0, -1, 5}, true},                            // y = 0
        {{-1, 1, 5}, true},                            // top-left corner
        {{-1.001f, 0, 5}, false}, {{0, 1.001f, 5}, false}, {{1.001f, 0, 5}, false}, {{0, -1.001f, 5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OnScreen(c.world), c.onScreen) << c.world.x << ", " << c.world.y;
}

TEST_F(InCameraViewCheckerTest, PointsOnOrBehindTheCameraAreOffScreen) {
    EXPECT_FALSE(OnScreen({0, 0, -5}));  // projects to the view's centre, but behind
    EXPECT_FALSE(OnScreen({0, 0, 0}));
    EXPECT_TRUE(OnScreen({0, 0, 0.01f}));
}

TEST_F(InCameraViewCheckerTest, PerspectiveViewBehindTheCameraIsOffScreen) {
    camera->SetOrthographic(false);
    camera->transform().SetEulerAngles({0, 90, 0});  // looking along +x
    EXPECT_TRUE(OnScreen({10, 0, 0}));
    // The mirror image of an on-screen point lands inside the rectangle too.
    EXPECT_FALSE(OnScreen({-10, 0, 0}));
    EXPECT_FALSE(OnScreen({0, 0, 0}));  // on the camera itself: no projection
}

TEST_F(InCameraViewCheckerTest, NoCameraMeansNothingIsOnScreen) {
    target->SetPosition({0, 0, 5});
    EXPECT_FALSE(InCameraViewChecker::Check(nullptr, *target));
}

}  // namespace
}  // namespace brigade::test
