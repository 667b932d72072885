#pragma once
#include "platform/core/Vector3.h"

namespace brigade {

class Camera;
class RectTransform;

// The rules both kinds of off-screen pointer share: when a target counts as
// off screen, and where on the screen's border the arrow goes.
struct ScreenEdgePointer {
    // A target this close to an edge, in pixels, already gets a pointer.
    static constexpr float MARGIN = 50;

    // True when the target projects outside the screen shrunk by MARGIN on
    // every side. Depth is not looked at.
    static bool IsShown(const Camera& camera, const Vector3& target);

    // Puts the pointer on the screen's border in the ground-plane direction
    // from `from` to `target` (world x right, world z up the screen) and
    // turns it so an arrow drawn along its +x points that way. The place may
    // be under the clock, the counters or the live board: the pointers are
    // drawn beneath them, so the HUD stays readable.
    static void Place(RectTransform& pointer, const Vector3& from, const Vector3& target, float screenWidth,
                      float screenHeight);
};

}  // namespace brigade
