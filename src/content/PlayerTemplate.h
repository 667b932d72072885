#pragma once
#include "platform/core/ObjectTemplate.h"

namespace brigade {

class GameObject;
class PlayerController;

// The player's leader as an object: a firefighter in the player's colour on
// a body that never tips over, the water jet in front with its spray, the
// detectors around the body, and the widgets over the head.
class PlayerTemplate {
public:
    static ObjectTemplate Leader();
    // Puts the leader on the level's player start and hangs the follow and
    // shake on the camera rig. The rig is first moved onto the start, so its
    // authored offset to the leader is the follow offset. Null, after saying
    // why, when the scene holds no level.
    static PlayerController* PlaceInLevel(GameObject& cameraRig);
};

}  // namespace brigade
