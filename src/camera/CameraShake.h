#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace brigade {

class Transform;

// Jolts an authored camera transform in its local space for a moment, when
// the player's leader is hit by rival water.
class CameraShake : public Component {
public:
    static inline Ref<CameraShake> instance;

    // Authored.
    Transform* _cameraTransform = nullptr;
    // Seconds of frame time one shake lasts.
    float _shakeTime = 0.25f;
    // Largest offset on x and y.
    float _magnitude = 0.3f;
    // Something else also moves the shaken transform: take its position anew
    // every frame and leave it where it is at the end.
    bool movingCamera = false;

    // Shakes started while another runs run side by side around the same
    // rest position, and the last one to end puts the transform back there.
    void Shake();

    void OnCreated() override;

private:
    Routine ShakeRoutine();

    Vector3 _rest;
    int _runningShakes = 0;
};

}  // namespace brigade
