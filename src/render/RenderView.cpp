/*
 * Builds the matrices, eye position and axes that drawing needs, either from a loose pose and lens
 * or from a scene camera. Both ways fill the same fields, so later code need not know which was
 * used.
 */
#include "render/RenderView.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"

namespace brigade {

RenderView RenderView::Perspective(const Vector3& position, const Quaternion& rotation, float verticalFovDegrees,
                                   int width, int height, float nearClip, float farClip) {
    RenderView v;
    // At least one pixel each way, so the aspect ratio below never divides by zero.
    v.width = width > 0 ? width : 1;
    v.height = height > 0 ? height : 1;
    v.view = Matrix4::View(position, rotation);
    v.projection = Matrix4::Perspective(verticalFovDegrees, static_cast<float>(v.width) / static_cast<float>(v.height),
                                        nearClip, farClip);
    v.position = position;
    v.right = rotation * Vector3::right();
    v.up = rotation * Vector3::up();
    v.forward = rotation * Vector3::forward();
    return v;
}

RenderView RenderView::FromCamera(const Camera& camera, int width, int height) {
    RenderView v;
    v.width = width > 0 ? width : 1;
    v.height = height > 0 ? height : 1;
    v.view.m = camera.worldToCameraMatrix();
    // Taken as it is: width and height set the pixel size here but do not alter the camera's
    // aspect ratio.
    v.projection.m = camera.projectionMatrix();
    const Transform& t = camera.transform();
    v.position = t.position();
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    return v;
}

}  // namespace brigade
