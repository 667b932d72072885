/*
 * Checks the camera's mappings between world, viewport and screen against hand-computed points, in
 * perspective and orthographic mode, and then against the matrices meant for the renderer.
 * Viewport coordinates run from 0 to 1 across the view and screen coordinates count pixels; in
 * both, z carries the distance along the view direction. The remaining tests cover how the aspect
 * follows the screen and how the main camera is chosen as cameras are tagged, switched off,
 * destroyed or lost in a reload.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"

namespace brigade::test {
namespace {

// Compares by component so that a failure names the axis. Pixel checks pass a wider tolerance
// because float rounding grows with values near 1000.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is shared state that one test changes, so it is set again here. The aspect
    // is 1080 / 1920 = 0.5625.
    void SetUp() override { Screen::SetSize(1080, 1920); }

    // A camera at `position` turned by the Euler angles `euler`.
    Camera& MakeCamera(const Vector3& position, const Vector3& euler = {}) {
        GameObject& go = engine.scene().CreateGameObject("Camera");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }

    Engine engine;
};

TEST_F(CameraTest, PointStraightAheadIsTheViewCentreAtItsDistance) {
    for (bool orthographic : {false, true}) {
        Camera& cam = MakeCamera({3, 10, -4}, {40, 90, 0});
        cam.SetOrthographic(orthographic);
        // Forward has length 1, so the factor 7 is also the expected depth. The centre is half of
        // 1080 by 1920, that is pixel (540, 960).
        const Vector3 ahead = cam.transform().position() + cam.transform().forward() * 7;
        ExpectNear(cam.WorldToViewportPoint(ahead), {0.5f, 0.5f, 7});
        ExpectNear(cam.WorldToScreenPoint(ahead), {540, 960, 7}, 1e-2f);
    }
}

TEST_F(CameraTest, EdgesOfThePerspectiveViewFollowFieldOfViewAndAspect) {
    Camera& cam = MakeCamera({0, 0, 0});
    cam.SetFieldOfView(60);
    // The field of view is the full vertical angle, so half of it, 30 degrees, gives the half
    // height: 10 * 0.577 = 5.77. The half width is that times 0.5625, about 3.25.
    const float d = 10, halfHeight = d * std::tan(30 * Mathf::Deg2Rad), halfWidth = halfHeight * 1080.0f / 1920.0f;
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    const Case cases[] = {
        {{0, halfHeight, d}, {0.5f, 1, d}},
        {{0, -halfHeight, d}, {0.5f, 0, d}},
        {{-halfWidth, 0, d}, {0, 0.5f, d}},
        {{halfWidth, halfHeight, d}, {1, 1, d}},
        // Twice as far, the same offset is half as far from the centre.
        {{halfWidth, 0, 2 * d}, {0.75f, 0.5f, 2 * d}},
    };
    for (const Case& c : cases) ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(cam.WorldToScreenPoint({halfWidth, halfHeight, d}), {1080, 1920, d}, 1e-2f);
}

TEST_F(CameraTest, OrthographicEdgesDoNotDependOnDepth) {
    Camera& cam = MakeCamera({0, 0, 0});
    cam.SetOrthographic(true);
    // The size is half the view's height: 8 units up reach the top edge, and with aspect 0.5 the
    // side edges lie 4 units out. Depths 1 and 300 give the same edges.
    cam.SetOrthographicSize(8);
    cam.SetAspect(0.5f);
    ExpectNear(cam.WorldToViewportPoint({4, 8, 1}), {1, 1, 1});
    ExpectNear(cam.WorldToViewportPoint({-4, -8, 300}), {0, 0, 300});
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    Camera& cam = MakeCamera({0, 5, 0}, {0, 180, 0});  // looking along -z
    // The camera stands at z = 0 and faces -z, so z = 6 lies behind it and z = -6 lies 6 units
    // ahead.
    EXPECT_LT(cam.WorldToViewportPoint({0, 5, 6}).z, 0);
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 5, -6}).z, 6, 1e-4f);
}

TEST_F(CameraTest, ViewportToWorldUndoesWorldToViewport) {
    for (bool orthographic : {false, true}) {
        Camera& cam = MakeCamera({1, 20, -15}, {50, -30, 0});
        cam.SetOrthographic(orthographic);
        const Vector3 world{6, 0.5f, 4};
        // The round trip works because the viewport point keeps its depth in z; x and y alone
        // would describe a whole line of world points.
        ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(world)), world, 1e-3f);
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world)), world, 1e-3f);
    }
}

// Multiplies a column-major matrix by (p, 1) and divides by w.
Vector3 Project(const CameraMatrix& m, const Vector3& p, float* w = nullptr) {
    float out[4];
    // Column-major storage puts row r of column c at index 4 * c + r, so the translation sits at
    // 12 to 14 and is added unscaled.
    for (int row = 0; row < 4; ++row)
        out[row] = m[static_cast<std::size_t>(row)] * p.x + m[static_cast<std::size_t>(4 + row)] * p.y +
                   m[static_cast<std::size_t>(8 + row)] * p.z + m[static_cast<std::size_t>(12 + row)];
    if (w) *w = out[3];
    // The division changes nothing for the view matrix, where w is 1; it makes the perspective
    // projection shrink with distance.
    return Vector3{out[0], out[1], out[2]} / out[3];
}

TEST_F(CameraTest, RendererMatricesAgreeWithTheViewportMapping) {
    for (bool orthographic : {false, true}) {
        Camera& cam = MakeCamera({2, 30, -20}, {55, 20, 0});
        cam.SetOrthographic(orthographic);
        cam.SetNearClipPlane(0.5f);
        cam.SetFarClipPlane(200);
        for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{-8, 2, 5}, Vector3{12, 0, -3}}) {
            const Vector3 eye = Project(cam.worldToCameraMatrix(), world);
            const Vector3 ndc = Project(cam.projectionMatrix(), eye);
            const Vector3 v = cam.WorldToViewportPoint(world);
            EXPECT_NEAR(-eye.z, v.z, 1e-3f);  // the eye looks down -z
            // Normalised device coordinates run from -1 to 1, so (n + 1) / 2 brings them to the
            // viewport's 0 to 1.
            EXPECT_NEAR((ndc.x + 1) / 2, v.x, 1e-4f);
            EXPECT_NEAR((ndc.y + 1) / 2, v.y, 1e-4f);
        }
        const Vector3 forward = cam.transform().forward(), from = cam.transform().position();
        // Projects a point d units straight ahead and returns its depth. The near plane at 0.5
        // must land on -1 and the far plane at 200 on 1.
        const auto depthAt = [&](float d) {
            return Project(cam.projectionMatrix(), Project(cam.worldToCameraMatrix(), from + forward * d)).z;
        };
        EXPECT_NEAR(depthAt(0.5f), -1, 1e-3f);
        EXPECT_NEAR(depthAt(200), 1, 1e-3f);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    Camera& cam = MakeCamera({0, 0, 0});
    Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(cam.aspect(), 1920.0f / 1080.0f);
    EXPECT_EQ(cam.pixelWidth(), 1920);
    // An explicit aspect wins over the screen's until ResetAspect.
    cam.SetAspect(2);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheLatestEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0});
    Camera& second = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::main(), &second);

    // The tag outweighs creation order: the older camera replaces the newer one.
    first.gameObject().SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);

    // An inactive object takes its camera out of the choice just as a disabled component does,
    // even with the tag.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    Destroy(second.gameObject());
    // Destruction is carried out at the end of a frame. With second gone and first still inactive,
    // no camera is left.
    engine.Frame(0);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, SceneReloadLeavesNoStaleMainCamera) {
    // Tagged so that it would be the preferred answer if the reload left it registered.
    MakeCamera({0, 0, 0}).gameObject().SetTag(Camera::MAIN_CAMERA_TAG);
    engine.SetSceneRecipe(0, [] {});
    engine.LoadSceneNow(0);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace brigade::test
