#include "platform/ui/Button.h"

namespace brigade {

bool Button::Press() {
    if (!_interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace brigade
