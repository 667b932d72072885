#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerHandler.h"

namespace brigade {

class RectTransform;

// The floating on-screen stick. Its object is the touch area (it needs a
// graphic that catches taps, usually an EmptyGraphic over the lower screen);
// `background` is the ring, a child that is hidden until a press starts in
// the area and then appears centred on the press point; `handle` is the knob,
// a child of the ring anchored at its centre. Only the pointer that pressed
// the area steers; other fingers are ignored until it lifts. Dragging moves the knob; the values are its offset
// from the ring's centre over the ring's radius (half its width), clamped to
// length 1. Releasing hides the ring and zeroes the values.
class FloatingJoystick : public Component, public PointerHandler {
public:
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    // How far the knob travels, as a fraction of the ring's radius.
    float handleRange = 1;
    // Deflections shorter than this (as a fraction of the radius) count as none.
    float deadZone = 0;

    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    Vector2 Direction() const { return _input; }
    bool IsHeld() const { return _held; }

    void OnStart() override;
    void OnDisabled() override;
    void OnPointerDown(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;

private:
    void Release();

    Vector2 _input;
    bool _held = false;
    int _pointerId = 0;
};

}  // namespace brigade
