#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brigade {

// Components are never taken off an object, so the lookup can be kept.
RectTransform* Graphic::rectTransform() const {
    if (!_rect) _rect = GetComponent<RectTransform>();
    return _rect;
}

Canvas* Graphic::canvas() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->canvas() : nullptr;
}

bool Graphic::IsDrawn() const { return isActiveAndEnabled() && canvas() != nullptr; }

}  // namespace brigade
