#include "camera/InCameraViewChecker.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"

namespace brigade {

bool InCameraViewChecker::Check(const Camera* camera, const Transform& checkedObject) {
    if (!camera) return false;
    const Vector3 v = camera->WorldToViewportPoint(checkedObject.position());
    // Behind the camera the projection mirrors into the view rectangle, so
    // the depth test is what keeps those points off screen.
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0;
}

}  // namespace brigade
