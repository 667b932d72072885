#pragma once

namespace brigade {

// Named easing of a tween: how the 0..1 progress of its time maps to the
// 0..1 progress of its value. Back eases overshoot past the end and return.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

}  // namespace brigade
