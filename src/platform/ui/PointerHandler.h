#pragma once
#include "platform/ui/PointerData.h"

namespace brigade {

// A component that follows a press from start to end. A press that starts
// over a graphic goes to the nearest live PointerHandler on the graphic's
// object or above it; that handler then gets every drag and the release of
// that pointer, wherever it moves.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerData&) {}
    virtual void OnDrag(const PointerData&) {}
    // Also sent when the touch is cancelled or the handler stops being live.
    virtual void OnPointerUp(const PointerData&) {}
};

}  // namespace brigade
