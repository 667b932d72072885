#pragma once

namespace brigade {

class Camera;
class Transform;

// The game's one on-screen test. Only the pivot counts: an object whose
// pivot is just outside the view is off screen even if part of it shows.
class InCameraViewChecker {
public:
    // True when the pivot projects inside the view, edges included, and lies
    // in front of the camera. Without a camera nothing is on screen.
    static bool Check(const Camera* camera, const Transform& checkedObject);
};

}  // namespace brigade
