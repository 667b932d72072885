#pragma once
#include <limits>

#include "platform/core/Vector3.h"

namespace brigade {

// The answer of a nearest-point query on the navigation mesh. Without a
// hit the position is infinite on every axis, so callers can tell it apart
// from any real place.
struct NavMeshHit {
    static constexpr float kNone = std::numeric_limits<float>::infinity();

    Vector3 position{kNone, kNone, kNone};
    float distance = kNone;
    bool hit = false;
};

}  // namespace brigade
