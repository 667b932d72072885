/*
 * Converts points between world, viewport and screen space and builds the matching OpenGL
 * matrices. Both routes rest on HalfHeight() and aspect(), which is what keeps projected points
 * and rendered images in agreement. World points pass through a Projection snapshot into viewport
 * space, and screen conversions only scale by the pixel size. Enabled cameras register themselves
 * in a shared list, from which main() picks.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"

namespace brigade {

Camera* Camera::main() {
    for (Camera* c : _enabledCameras)
        if (c->gameObject().CompareTag(MAIN_CAMERA_TAG)) return c;
    return _enabledCameras.empty() ? nullptr : _enabledCameras.back();
}

// Removes any entry still in the list, so main() cannot return a destroyed camera.
Camera::~Camera() { std::erase(_enabledCameras, this); }

void Camera::OnEnabled() { _enabledCameras.push_back(this); }

void Camera::OnDisabled() { std::erase(_enabledCameras, this); }

float Camera::aspect() const {
    // Zero or a negative value means no explicit aspect. The casts avoid integer division: 1920 by
    // 1080 gives about 1.78, not 1.
    return _aspect > 0 ? _aspect : static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::HalfHeight() const {
    if (_orthographic) return _orthographicSize;
    // Projections run hundreds of times a frame with the same field of view.
    if (!(_tangentOf == _fieldOfView)) {
        // The cached key starts as NaN, which equals nothing, so the first call always computes.
        // At 60 degrees the result is tan(30°), about 0.577.
        _tangentOf = _fieldOfView;
        _halfTangent = std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
    }
    return _halfTangent;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return projection().ToViewport(world); }

Camera::Projection Camera::projection() const {
    // One walk up the hierarchy for both.
    const Transform::WorldPose pose = transform().worldPose();
    // The result is a copy; take a new one after the camera moves or its lens changes.
    return {pose.position, Quaternion::Inverse(pose.rotation), HalfHeight(), aspect(), _orthographic};
}

Vector3 Camera::Projection::ToViewport(const Vector3& world) const {
    const Vector3 local = inverseRotation * (world - position);
    // A perspective view shrinks with depth; an orthographic one does not.
    const float scale = orthographic ? halfHeight : halfHeight * local.z;
    // Orthographic with half height 5 and aspect 2, a local x of 10 gives 0.5 + 0.5 * 10 / 10 = 1,
    // the right edge. In perspective, a point behind the camera has a negative scale, which
    // mirrors x and y, so check that z is positive before using them.
    return {0.5f + 0.5f * local.x / (scale * aspect), 0.5f + 0.5f * local.y / scale, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Inverts ToViewport(): the 0..1 range becomes -1..1, then is scaled to the view's size at that
// depth. In perspective a z of 0 gives the camera's own position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfHeight = HalfHeight();
    const float scale = _orthographic ? halfHeight : halfHeight * viewport.z;
    const Vector3 local{(2 * viewport.x - 1) * scale * aspect(), (2 * viewport.y - 1) * scale, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

CameraMatrix Camera::worldToCameraMatrix() const {
    // Rows of the inverse rotation are the camera's axes; the forward row is
    // negated because OpenGL's eye looks down -z.
    const Transform& t = transform();
    const Quaternion r = t.rotation();
    const Vector3 axes[3] = {r * Vector3::right(), r * Vector3::up(), -(r * Vector3::forward())};
    const Vector3 p = t.position();
    CameraMatrix m{};
    for (int row = 0; row < 3; ++row) {
        const Vector3& a = axes[row];
        m[static_cast<std::size_t>(0 * 4 + row)] = a.x;
        m[static_cast<std::size_t>(1 * 4 + row)] = a.y;
        m[static_cast<std::size_t>(2 * 4 + row)] = a.z;
        // Moves the camera to the origin. For an unrotated camera at z = -10, the forward row
        // gives the world origin an eye z of -10, ten units in front.
        m[static_cast<std::size_t>(3 * 4 + row)] = -Vector3::Dot(a, p);
    }
    m[15] = 1;
    return m;
}

CameraMatrix Camera::projectionMatrix() const {
    const float n = _nearClipPlane, f = _farClipPlane;
    const float halfHeight = HalfHeight();
    const float halfWidth = halfHeight * aspect();
    CameraMatrix m{};
    if (_orthographic) {
        m[0] = 1 / halfWidth;
        m[5] = 1 / halfHeight;
        // Maps depth linearly: with near 1 and far 3, eye z -1 becomes -1 and eye z -3 becomes 1.
        m[10] = -2 / (f - n);
        m[14] = -(f + n) / (f - n);
        m[15] = 1;
    } else {
        m[0] = 1 / halfWidth;
        m[5] = 1 / halfHeight;
        m[10] = -(f + n) / (f - n);
        // Puts the distance in front of the camera into w, so the divide by w shrinks far things.
        // With near 1 and far 3, eye z -1 gives -1 / 1 = -1 and eye z -3 gives 3 / 3 = 1.
        m[11] = -1;
        m[14] = -2 * f * n / (f - n);
    }
    return m;
}

}  // namespace brigade
