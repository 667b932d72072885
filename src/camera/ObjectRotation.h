#pragma once
#include "flow/RotationAxis.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace brigade {

// Spins a decoration about one of its own axes by a fixed angle every
// physics step, so its pace follows the step rate rather than the frames.
class ObjectRotation : public Component {
public:
    // Authored.
    RotationAxis axis = RotationAxis::Y;
    // Degrees per physics step.
    float speed = 0;

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    Vector3 _rotationValue;
};

}  // namespace brigade
