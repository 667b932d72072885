#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace brigade {

// The level viewer's camera: it circles a point on the ground at a distance,
// looking down at `pitch` degrees. A drag slides the ground under the
// pointer, the wheel moves in and out.
struct FreeCamera {
    Vector3 target;
    float distance = 60;
    float yaw = 0;
    float pitch = 55;
    float fieldOfView = 50;

    static constexpr float MIN_DISTANCE = 8;
    static constexpr float MAX_DISTANCE = 500;

    Quaternion rotation() const { return Quaternion::Euler(pitch, yaw, 0); }
    Vector3 position() const { return target - rotation() * Vector3::forward() * distance; }

    // Pointer moved by (dx, dy) pixels, y up, on a view `viewHeight` pixels tall.
    void Pan(float dx, float dy, float viewHeight);
    // Positive notches move in.
    void Zoom(float notches);
    // Centres the ground rectangle from `min` to `max`, turns so its longer
    // side runs along the view's, and backs off until it fits.
    void Fit(const Vector3& min, const Vector3& max, float aspect);
};

}  // namespace brigade
