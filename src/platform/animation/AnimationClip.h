#pragma once
#include <string>
#include <vector>

#include "platform/animation/ClipCurve.h"
#include "platform/animation/ClipPose.h"

namespace brigade {

// A named piece of motion of `length` seconds: curves over the clip's time
// that drive properties of the object it plays on. A clip without curves
// still has a length, which is all some states need.
struct AnimationClip {
    std::string name{};
    float length = 1;
    bool loop = false;
    std::vector<ClipCurve> curves{};

    // Time within the clip after `seconds` of playing: wrapped when looping,
    // held at the end otherwise.
    float ClipTime(float seconds) const;
    // Adds the values of every curve at `seconds` of playing to `pose`.
    void Sample(float seconds, ClipPose& pose) const;
};

}  // namespace brigade
