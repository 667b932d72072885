#include "render/SightLine.h"

#include <algorithm>
#include <cmath>

namespace brigade {

std::optional<float> SightLine::Enter(const Matrix4& box, const Vector3& origin, const Vector3& direction,
                                      float maxDistance) {
    // Models are rotations times scales plus a move, so the box's axes are
    // its first three columns, at right angles, and a point's coordinate
    // along one is its projection over the axis's squared length. The map is
    // affine, so distances along the ray keep their parameter.
    const Vector3 centre{box.at(0, 3), box.at(1, 3), box.at(2, 3)};
    const Vector3 offset = origin - centre;
    float enter = 0, leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 a{box.at(0, axis), box.at(1, axis), box.at(2, axis)};
        const float lengthSq = Vector3::Dot(a, a);
        if (lengthSq < 1e-12f) return std::nullopt;
        const float o = Vector3::Dot(offset, a) / lengthSq;
        const float d = Vector3::Dot(direction, a) / lengthSq;
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(o) > 0.5f) return std::nullopt;
            continue;
        }
        float t0 = (-0.5f - o) / d, t1 = (0.5f - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

bool SightLine::Covers(const Matrix4& box, const Vector3& eye, std::span<const Vector3> focus) {
    for (const Vector3& point : focus) {
        const Vector3 toPoint = point - eye;
        const float distance = toPoint.magnitude();
        if (distance <= FOCUS_MARGIN) continue;
        if (Enter(box, eye, toPoint / distance, distance - FOCUS_MARGIN)) return true;
    }
    return false;
}

}  // namespace brigade
