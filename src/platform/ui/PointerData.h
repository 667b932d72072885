#pragma once
#include "platform/core/Vector2.h"

namespace brigade {

// One pointer's press as the UI sees it. Positions are screen pixels.
struct PointerData {
    // A touch's fingerId, or MOUSE for the primary button.
    static constexpr int MOUSE = -1;
    int pointerId = MOUSE;
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous frame.
    Vector2 delta;
};

}  // namespace brigade
