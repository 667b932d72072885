#include "render/RenderView.h"

namespace brigade {

RenderView RenderView::Perspective(const Vector3& position, const Quaternion& rotation, float verticalFovDegrees,
                                   int width, int height, float nearClip, float farClip) {
    RenderView v;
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

}  // namespace brigade
