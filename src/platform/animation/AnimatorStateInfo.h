#pragma once
#include <string_view>

namespace brigade {

// What an animator's layer is playing. The name points into the animator's
// controller, so read it while that controller is in use. A layer that does
// not exist reads as an empty state of length 0.
struct AnimatorStateInfo {
    std::string_view name;
    // Seconds.
    float length = 0;
    // Time in the state over its length: 0 on entry, 1 at its end; it goes on
    // growing past 1 (a looping state's whole part counts the loops).
    float normalizedTime = 0;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace brigade
