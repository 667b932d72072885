#pragma once
#include <vector>

#include "platform/core/Vector3.h"

namespace brigade {

// What the camera must keep in sight: the player's leader, from its feet to
// its head, and the first few followers behind it. The renderer draws
// whatever stands between the camera and these points see-through.
class CameraFocus {
public:
    static constexpr int FOLLOWERS = 3;
    static constexpr float LEADER_FEET = 0.3f, LEADER_HEAD = 1.7f, FOLLOWER_CHEST = 1.0f;

    // Replaces `out` with the points; empty while there is no leader.
    static void Points(std::vector<Vector3>& out);
};

}  // namespace brigade
