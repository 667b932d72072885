#include "platform/ui/FloatingJoystick.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brigade {

// Input is dispatched before pending starts, so a press may already hold the
// stick in its very first frame.
void FloatingJoystick::OnStart() {
    if (!_held) Release();
}

void FloatingJoystick::OnDisabled() { Release(); }

void FloatingJoystick::OnPointerDown(const PointerData& data) {
    if (_held || !background) return;
    _held = true;
    _pointerId = data.pointerId;
    background->gameObject().SetActive(true);
    background->SetCanvasPosition(data.position);
    // The ring is drawn and read about its centre, which is the pivot only
    // when the layout says so: bring the centre under the finger.
    const Vector2 centre = background->localToCanvas().Apply(background->localRect().center());
    background->SetCanvasPosition(data.position + (data.position - centre));
    OnDrag(data);
}

void FloatingJoystick::OnDrag(const PointerData& data) {
    if (!_held || data.pointerId != _pointerId) return;
    const float radius = background->size().x * 0.5f;
    const std::optional<Affine2D> toRing = background->localToCanvas().Inverse();
    if (radius <= 0 || !toRing) return;
    // In the ring's own space, so the ring's scale and the canvas scale are
    // both taken care of.
    const Vector2 offset = toRing->Apply(data.position) - background->localRect().center();
    Vector2 input = offset / radius;
    const float length = input.magnitude();
    if (length > 1) input = input / length;
    if (length < deadZone) input = Vector2::zero();
    _input = input;
    if (handle) handle->anchoredPosition = _input * (radius * handleRange);
}

void FloatingJoystick::OnPointerUp(const PointerData& data) {
    if (_held && data.pointerId == _pointerId) Release();
}

void FloatingJoystick::Release() {
    _held = false;
    _input = Vector2::zero();
    if (handle) handle->anchoredPosition = Vector2::zero();
    if (background) background->gameObject().SetActive(false);
}

}  // namespace brigade
