#pragma once
#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace brigade {

// Column-major 4x4 matrix, as OpenGL takes it. The engine's world is y up
// with cameras looking along their +z; view matrices turn that into the
// OpenGL eye space that looks down -z.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    static Matrix4 Identity() { return {}; }
    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // World to eye space for a camera at `position` facing along rotation * +z.
    static Matrix4 View(const Vector3& position, const Quaternion& rotation);
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearClip, float farClip);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;  // with the perspective divide
    Vector3 MultiplyDirection(const Vector3& d) const;
};

}  // namespace brigade
