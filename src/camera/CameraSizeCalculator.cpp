/*
 * Derives the visible height from the camera on the same object, then the width from its aspect;
 * without a camera both stay 0.
 */
#include "camera/CameraSizeCalculator.h"

#include <cmath>

#include "platform/camera/Camera.h"

namespace brigade {

void CameraSizeCalculator::OnCreated() {
    const Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    switch (cameraType) {
        case CameraTypes::Perspective:
            // Twice the depth times the tangent of half the angle, in radians: depth 10 at 60
            // degrees gives about 11.5.
            _height = 2 * depthForPerspective * std::tan(camera->fieldOfView() * 0.5f * 0.017453292f);
            break;
        case CameraTypes::Orthographic: _height = 2 * camera->orthographicSize(); break;
        default: return;
    }
    _width = camera->aspect() * _height;
}

}  // namespace brigade
