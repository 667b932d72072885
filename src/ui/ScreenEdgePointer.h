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

    // In reference pixels, the HUD's top band: the clock and the kill and fire counters at the
    // right reach this far down from the top edge, and the live board at the
    // top left reaches LIVE_BOARD_DEPTH down over its LIVE_BOARD_WIDTH. The
    // arrow and its disc are drawn inward of the pointer's place, so keeping
    // the place out of these areas keeps the whole pointer off the HUD.
    static constexpr float HUD_TOP_BAND = 290;
    static constexpr float LIVE_BOARD_WIDTH = 520;
    static constexpr float LIVE_BOARD_DEPTH = 500;

    // Puts the pointer on the screen's border in the ground-plane direction
    // from `from` to `target` (world x right, world z up the screen) and
    // turns it so an arrow drawn along its +x points that way. A place that
    // would fall under the HUD is pushed straight down below it; the arrow
    // keeps its angle.
    static void Place(RectTransform& pointer, const Vector3& from, const Vector3& target, float screenWidth,
                      float screenHeight);
};

}  // namespace brigade
