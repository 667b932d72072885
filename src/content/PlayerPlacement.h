#pragma once
#include "platform/core/Component.h"

namespace brigade {

class GameObject;

// Puts the player's leader on the level's start when it is created. The
// scene recipe adds it after the game flow controller, whose creation builds
// the level, so the start point exists by then.
class PlayerPlacement : public Component {
public:
    // Authored: the rig that is to follow the leader.
    GameObject* cameraRig = nullptr;

    void OnCreated() override;
};

}  // namespace brigade
