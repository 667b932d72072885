#pragma once
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace brigade {

// A rectangle lying on the ground, turned by a yaw angle: a building's
// footprint, an area, a street. It turns the way a transform with that yaw
// turns its children, so what it says matches the objects that are built.
class GroundRect {
public:
    GroundRect(const Vector3& center, const Vector2& size, float yawDegrees)
        : _center{center.x, 0, center.z},
          _half(size * 0.5f),
          _yaw(yawDegrees),
          _rotation(Quaternion::Euler(0, yawDegrees, 0)) {}

    // A strip `width` wide running from one point to another: its local z
    // points along the strip.
    static GroundRect Along(const Vector3& from, const Vector3& to, float width) {
        Vector3 d{to.x - from.x, 0, to.z - from.z};
        float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
        return GroundRect((from + to) * 0.5f, {width, d.magnitude()}, yaw);
    }

    Vector3 center() const { return _center; }
    Vector2 size() const { return _half * 2.0f; }
    float yaw() const { return _yaw; }

    // Strictly inside, `margin` further in from every edge (a negative margin
    // grows the rectangle).
    bool Contains(const Vector3& point, float margin = 0) const {
        Vector3 local = Quaternion::Inverse(_rotation) * (Vector3{point.x, 0, point.z} - _center);
        return std::abs(local.x) < _half.x - margin && std::abs(local.z) < _half.y - margin;
    }

    std::array<Vector3, 4> Corners() const { return {Corner(-1, -1), Corner(1, -1), Corner(1, 1), Corner(-1, 1)}; }

    // The two share some area (touching edges do not count).
    bool Overlaps(const GroundRect& other) const {
        return !SeparatedAlongAxesOf(other) && !other.SeparatedAlongAxesOf(*this);
    }

private:
    Vector3 Corner(float sx, float sz) const { return _center + _rotation * Vector3{sx * _half.x, 0, sz * _half.y}; }

    // Whether one of this rectangle's edge directions separates the two.
    bool SeparatedAlongAxesOf(const GroundRect& other) const {
        constexpr float TOUCH = 1e-3f;
        const Vector3 axes[2] = {_rotation * Vector3::right(), _rotation * Vector3::forward()};
        const float extents[2] = {_half.x, _half.y};
        const std::array<Vector3, 4> corners = other.Corners();
        for (int i = 0; i < 2; ++i) {
            float mine = Vector3::Dot(_center, axes[i]);
            float lo = Vector3::Dot(corners[0], axes[i]), hi = lo;
            for (const Vector3& c : corners) {
                lo = std::min(lo, Vector3::Dot(c, axes[i]));
                hi = std::max(hi, Vector3::Dot(c, axes[i]));
            }
            if (hi <= mine - extents[i] + TOUCH || lo >= mine + extents[i] - TOUCH) return true;
        }
        return false;
    }

    Vector3 _center;
    Vector2 _half;
    float _yaw;
    Quaternion _rotation;
};

}  // namespace brigade
