/*
 * Runs the click listeners, then anyPressed, if the button is usable.
 */
#include "platform/ui/Button.h"

namespace brigade {

bool Button::Press() {
    if (!_interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    anyPressed.Raise();
    return true;
}

}  // namespace brigade
