#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/ClickEvent.h"

namespace brigade {

// Calls its click listeners when tapped while interactable. The tap lands on
// a graphic of this object or of a child (a label or icon); the nearest
// Button above the graphic in the object tree gets the click.
class Button : public Component {
public:
    ClickEvent onClick;
    // Raised after any button's listeners ran, for what answers every tap
    // alike (the tap sound). Process-wide, so subscribers unsubscribe when
    // they are destroyed.
    static inline Event<> anyPressed;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // What a tap does: the listeners run when the button is interactable,
    // enabled and on an active object. True when they ran.
    bool Press();

private:
    bool _interactable = true;
};

}  // namespace brigade
