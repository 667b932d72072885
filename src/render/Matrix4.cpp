/*
 * Builds the model, view and projection matrices and applies them to points and directions.
 * Products act on column vectors, so projection * view * model takes a point from model space to
 * clip space. Storage is column-major, and the builders that do not fill the whole matrix rely on
 * a new one being the identity.
 */
#include "render/Matrix4.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace brigade {

Matrix4 Matrix4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Columns are the rotated, scaled axes; building them with the
    // quaternion's own vector product keeps the matrix in step with Transform.
    const Vector3 x = rotation * Vector3(scale.x, 0, 0);
    const Vector3 y = rotation * Vector3(0, scale.y, 0);
    const Vector3 z = rotation * Vector3(0, 0, scale.z);
    Matrix4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Matrix4 Matrix4::View(const Vector3& position, const Quaternion& rotation) {
    const Vector3 right = rotation * Vector3::right();
    const Vector3 up = rotation * Vector3::up();
    const Vector3 forward = rotation * Vector3::forward();
    Matrix4 r;
    // Rows: right, up, -forward (OpenGL looks down -z).
    r.at(0, 0) = right.x, r.at(0, 1) = right.y, r.at(0, 2) = right.z;
    r.at(1, 0) = up.x, r.at(1, 1) = up.y, r.at(1, 2) = up.z;
    r.at(2, 0) = -forward.x, r.at(2, 1) = -forward.y, r.at(2, 2) = -forward.z;
    // The camera's position is projected on each axis and taken away, so the camera itself lands
    // at the origin. The z term is positive because its row is already negated.
    r.at(0, 3) = -Vector3::Dot(right, position);
    r.at(1, 3) = -Vector3::Dot(up, position);
    r.at(2, 3) = Vector3::Dot(forward, position);
    return r;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(verticalFovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4 r;
    // The identity's 1 in the last corner has to go, or w would be 1 - z instead of -z.
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Maps the near plane to -1 and the far plane to 1 after the divide. With near 1 and far 3 the
    // two terms are -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
    r.at(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    r.at(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
    r.at(3, 2) = -1;
    return r;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearClip, float farClip) {
    Matrix4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = -2 / (farClip - nearClip);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // A point with w = 0 has no finite image, so it comes back undivided.
    return w != 0 ? Vector3(x / w, y / w, z / w) : Vector3(x, y, z);
}

// Leaves out the translation column and does not normalise, so a scaled matrix changes the length.
Vector3 Matrix4::MultiplyDirection(const Vector3& d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

}  // namespace brigade
