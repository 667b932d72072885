/*
 * Maps seconds of playing to a time inside the clip and writes each curve's value there into the
 * caller's pose: a looping 2-second clip sampled at 5 seconds is read at 1.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace brigade {

float AnimationClip::ClipTime(float seconds) const {
    if (length <= 0.0f) return 0.0f;
    if (loop) return std::fmod(std::max(seconds, 0.0f), length);
    return std::clamp(seconds, 0.0f, length);
}

void AnimationClip::Sample(float seconds, ClipPose& pose) const {
    if (curves.empty()) return;
    const float t = ClipTime(seconds);
    for (const ClipCurve& c : curves) pose.Set(c.property, c.curve.Evaluate(t));
}

}  // namespace brigade
