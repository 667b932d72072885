/*
 * Builds one rotation vector from the axis and speed at start and applies it each physics step, so
 * changing either field afterwards does not alter the spin.
 */
#include "camera/ObjectRotation.h"

#include "platform/core/Transform.h"

namespace brigade {

void ObjectRotation::OnStart() {
    switch (axis) {
        case RotationAxis::X: _rotationValue = {speed, 0, 0}; break;
        case RotationAxis::Y: _rotationValue = {0, speed, 0}; break;
        case RotationAxis::Z: _rotationValue = {0, 0, speed}; break;
    }
}

void ObjectRotation::OnPhysicsStep() { transform().Rotate(_rotationValue); }

}  // namespace brigade
