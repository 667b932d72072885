/*
 * Lookups outside the list share one static default touch, and Clear puts the whole static state
 * back to no input.
 */
#include "platform/input/Input.h"

namespace brigade {

const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    if (index < 0 || index >= touchCount()) return none;
    return _touches[static_cast<std::size_t>(index)];
}

void Input::Clear() {
    _touches.clear();
    _held = _pressedThisFrame = _releasedThisFrame = _simulated = false;
    _mousePosition = _mousePressPosition = Vector2::zero();
}

}  // namespace brigade
