#include "camera/ToCameraRotator.h"

#include "platform/camera/Camera.h"
#include "platform/core/Drawing.h"
#include "platform/core/Transform.h"

namespace brigade {

namespace {
Ref<Transform> MainCameraTransform() {
    Camera* camera = Camera::main();
    return camera ? Ref<Transform>(camera->transform()) : Ref<Transform>();
}
}  // namespace

void ToCameraRotator::OnCreated() { _camera = MainCameraTransform(); }

void ToCameraRotator::OnFrame() {
    // Only the picture reads which way a widget faces.
    if (!Drawing::on()) return Component::OnFrame();
    // A widget made before the camera looks for it again.
    if (!_camera) _camera = MainCameraTransform();
    Transform* camera = _camera.get();
    if (!camera) return;
    transform().LookAt(transform().position() + camera->forward(), Vector3::up());
}

}  // namespace brigade
