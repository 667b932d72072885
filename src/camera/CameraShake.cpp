#include "camera/CameraShake.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace brigade {

void CameraShake::OnCreated() { instance = this; }

void CameraShake::Shake() {
    if (_cameraTransform) StartRoutine(ShakeRoutine());
}

Routine CameraShake::ShakeRoutine() {
    Transform& shaken = *_cameraTransform;
    // A shake started during another must not take the other's jolt for the
    // rest position, or the camera would be left off its place for good.
    if (_runningShakes++ == 0) _rest = shaken.localPosition();
    float elapsed = 0;
    while (elapsed < _shakeTime) {
        const float dx = Random::Range(-1.0f, 1.0f) * _magnitude;
        const float dy = Random::Range(-1.0f, 1.0f) * _magnitude;
        if (movingCamera) _rest = shaken.localPosition();
        shaken.SetLocalPosition({_rest.x + dx, _rest.y + dy, _rest.z});
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    if (--_runningShakes == 0 && !movingCamera) shaken.SetLocalPosition(_rest);
}

}  // namespace brigade
