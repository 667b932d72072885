#pragma once
#include "platform/animation/Ease.h"

namespace brigade {

struct Easing {
    // The project's default easing, used by every tween that does not name
    // one: out-quad, quick off the mark and settling softly, which suits the
    // short bumps and pops of the HUD, the boards and the chests.
    static constexpr Ease Default = Ease::OutQuad;

    // Eased progress for a time progress t in [0, 1]; 0 at 0 and 1 at 1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace brigade
