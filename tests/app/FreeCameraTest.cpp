#include <gtest/gtest.h>

#include <cmath>

#include "app/FreeCamera.h"
#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"

namespace brigade::test {
namespace {

// Where a ground point appears, as fractions of the view's half extents.
Vector2 OnScreen(const FreeCamera& c, const Vector3& p, float aspect) {
    const Vector3 local = Quaternion::Inverse(c.rotation()) * (p - c.position());
    const float t = std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {local.x / (local.z * t * aspect), local.y / (local.z * t)};
}

TEST(FreeCameraTest, FittedGroundIsInViewWithItsLongSideUpTheScreen) {
    const float aspect = 540.0f / 960.0f;
    FreeCamera camera;
    const Vector3 min{-100, 0, -40}, max{100, 0, 40};
    camera.Fit(min, max, aspect);
    EXPECT_FLOAT_EQ(camera.yaw, 90);
    for (const Vector3& corner : {min, max, Vector3(min.x, 0, max.z), Vector3(max.x, 0, min.z)}) {
        const Vector2 s = OnScreen(camera, corner, aspect);
        EXPECT_LE(std::fabs(s.x), 1.0f);
        EXPECT_LE(std::fabs(s.y), 1.0f);
    }
}

// Dragging right or up slides the ground with the pointer, so the spot in
// the middle moves left or down.
TEST(FreeCameraTest, DragSlidesTheGroundWithThePointer) {
    FreeCamera camera;
    camera.target = {0, 0, 0};
    camera.Pan(100, 0, 960);
    EXPECT_LT(camera.target.x, 0);
    EXPECT_NEAR(camera.target.z, 0, 1e-4f);
    camera.target = {0, 0, 0};
    camera.Pan(0, 100, 960);
    EXPECT_LT(camera.target.z, 0);
}

TEST(FreeCameraTest, WheelZoomsWithinLimits) {
    FreeCamera camera;
    const float start = camera.distance;
    camera.Zoom(1);
    EXPECT_LT(camera.distance, start);
    camera.Zoom(1000);
    EXPECT_FLOAT_EQ(camera.distance, FreeCamera::MIN_DISTANCE);
    camera.Zoom(-1000);
    EXPECT_FLOAT_EQ(camera.distance, FreeCamera::MAX_DISTANCE);
}

}  // namespace
}  // namespace brigade::test
