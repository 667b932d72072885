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
    target -= (flat * Vector3::right()) * (dx * unitsPerPixel) + (flat * Vector3::forward()) * (dy * unitsPerPixel / slant);
}

void FreeCamera::Zoom(float notches) {
    distance = std::clamp(distance * std::pow(0.88f, notches), MIN_DISTANCE, MAX_DISTANCE);
}

void FreeCamera::Fit(const Vector3& min, const Vector3& max, float aspect) {
    target = {(min.x + max.x) * 0.5f, 0, (min.z + max.z) * 0.5f};
    const float halfWidth = (max.x - min.x) * 0.5f, halfDepth = (max.z - min.z) * 0.5f;
    const float tanV = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanH = tanV * std::max(aspect, 0.1f);
    const float slant = std::max(std::sin(pitch * Mathf::Deg2Rad), 0.2f);
    const float needed = std::max(halfWidth / tanH, halfDepth * slant / tanV);
    distance = std::clamp(needed * 1.05f, MIN_DISTANCE, MAX_DISTANCE);
}

}  // namespace brigade
