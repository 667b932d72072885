#pragma once
#include "platform/core/Vector2.h"
#include "platform/input/TouchPhase.h"

namespace brigade {

// One finger on the screen in the current frame. Positions are screen pixels
// with the origin at the bottom-left. fingerId is the lowest number not used
// by another finger when this one went down, and stays with it until it lifts.
struct Touch {
    int fingerId = -1;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace brigade
