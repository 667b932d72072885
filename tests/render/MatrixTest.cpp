/*
 * Checks that the renderer's matrices agree with the engine's transform and camera. One test
 * compares transformed points; the other compares two views element by element, one built from
 * plain values and one from the camera, and then projects a point to tie the result to the
 * picture.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "render/RenderView.h"

namespace brigade::test {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MatrixTest, ModelMatrixPlacesPointsAsTheTransformDoes) {
    Engine engine;
    Transform& parent = engine.scene().CreateGameObject("Parent").transform();
    parent.SetPosition({3, 1, -2});
    parent.SetEulerAngles({10, 35, -20});
    // Uneven scale together with a turn about all three axes makes the order of the steps matter:
    // scaling after rotating would move the points elsewhere.
    parent.SetLocalScale({2, 0.5f, 1.5f});
    // The object has no parent, so its local scale is its whole scale and can be combined with
    // world position and rotation.
    const Matrix4 m = Matrix4::TRS(parent.position(), parent.rotation(), parent.localScale());
    for (const Vector3& p : {Vector3(1, 2, 3), Vector3(-0.5f, 0, 4)})
        ExpectNear(m.MultiplyPoint(p), parent.TransformPoint(p));
}

// The view the renderer builds for itself must agree with the camera's, or
// the picture would not match what the game projects for pointers.
TEST(MatrixTest, OwnViewMatchesTheCameraOfTheSameTransform) {
    Engine engine;
    GameObject& object = engine.scene().CreateGameObject("Camera");
    object.transform().SetPosition({5, 22, -15});
    object.transform().SetEulerAngles({55, 20, 0});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetFieldOfView(50);
    // The field of view and aspect must equal those passed to Perspective below, or the
    // projections would differ.
    camera.SetAspect(540.0f / 960.0f);
    const RenderView own = RenderView::Perspective(object.transform().position(), object.transform().rotation(), 50,
                                                   540, 960, camera.nearClipPlane(), camera.farClipPlane());
    const RenderView fromCamera = RenderView::FromCamera(camera, 540, 960);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(own.view.m[static_cast<std::size_t>(i)], fromCamera.view.m[static_cast<std::size_t>(i)], 1e-4f)
            << i;
        EXPECT_NEAR(own.projection.m[static_cast<std::size_t>(i)], fromCamera.projection.m[static_cast<std::size_t>(i)],
                    1e-4f)
            << i;
    }
    // A point straight ahead lands in the middle of the picture.
    const Vector3 ahead = object.transform().position() + object.transform().forward() * 30;
    const Vector3 ndc = own.viewProjection().MultiplyPoint(ahead);
    EXPECT_NEAR(ndc.x, 0, 1e-4f);
    EXPECT_NEAR(ndc.y, 0, 1e-4f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

}  // namespace
}  // namespace brigade::test
