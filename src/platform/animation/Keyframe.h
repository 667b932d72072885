#pragma once

namespace brigade {

// One key of an animation curve. Tangents are slopes (value per second) of
// the curve arriving at the key and leaving it; an infinite tangent makes
// the segment a step that holds the earlier key's value.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

}  // namespace brigade
