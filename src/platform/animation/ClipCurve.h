#pragma once
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/ClipProperty.h"

namespace brigade {

// One animated property of a clip, over the clip's own time in seconds.
struct ClipCurve {
    ClipProperty property = ClipProperty::ScaleX;
    AnimationCurve curve{};
};

}  // namespace brigade
