#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "render/Matrix4.h"

namespace brigade {

class Camera;

// Where the world is seen from this frame, and into how many pixels.
struct RenderView {
    Matrix4 view;
    Matrix4 projection;
    Vector3 position;
    Vector3 right = Vector3::right();
    Vector3 up = Vector3::up();
    Vector3 forward = Vector3::forward();
    int width = 1;
    int height = 1;

    Matrix4 viewProjection() const { return projection * view; }

    static RenderView Perspective(const Vector3& position, const Quaternion& rotation, float verticalFovDegrees,
                                  int width, int height, float nearClip = 0.3f, float farClip = 1000.0f);
    // The camera's own matrices over a drawable of width x height pixels.
    static RenderView FromCamera(const Camera& camera, int width, int height);
};

}  // namespace brigade
