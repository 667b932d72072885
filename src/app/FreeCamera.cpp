#include "app/FreeCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace brigade {

void FreeCamera::Pan(float dx, float dy, float viewHeight) {
    // World units per pixel at the target's depth; screen height maps to a
    // longer stretch of ground the flatter the view.
    const float unitsPerPixel =
        2 * distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) / std::max(viewHeight, 1.0f);
    const float slant = std::max(std::sin(pitch * Mathf::Deg2Rad), 0.2f);
    const Quaternion flat = Quaternion::Euler(0, yaw, 0);
    target -=
        (flat * Vector3::right()) * (dx * unitsPerPixel) + (flat * Vector3::forward()) * (dy * unitsPerPixel / slant);
}

void FreeCamera::Zoom(float notches) {
    distance = std::clamp(distance * std::pow(0.88f, notches), MIN_DISTANCE, MAX_DISTANCE);
}

void FreeCamera::Fit(const Vector3& min, const Vector3& max, float aspect) {
    target = {(min.x + max.x) * 0.5f, 0, (min.z + max.z) * 0.5f};
    // The ground's longer side runs along the screen's longer side.
    yaw = ((max.x - min.x) > (max.z - min.z)) == (aspect < 1) ? 90.0f : 0.0f;
    const float tanV = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanH = tanV * std::max(aspect, 0.01f);
    const Vector3 corners[] = {min, max, {min.x, 0, max.z}, {max.x, 0, min.z}};
    auto fits = [&] {
        const Quaternion inverse = Quaternion::Inverse(rotation());
        for (const Vector3& corner : corners) {
            const Vector3 p = inverse * (corner - position());
            if (p.z <= 0 || std::fabs(p.x) > p.z * tanH * 0.95f || std::fabs(p.y) > p.z * tanV * 0.95f) return false;
        }
        return true;
    };
    // The nearest distance at which every corner is in view, found by halving.
    float lo = MIN_DISTANCE, hi = MAX_DISTANCE;
    for (int i = 0; i < 40; ++i) {
        distance = (lo + hi) * 0.5f;
        (fits() ? hi : lo) = distance;
    }
    distance = hi;
}

}  // namespace brigade
