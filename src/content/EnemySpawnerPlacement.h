#pragma once
#include "platform/core/Component.h"

namespace brigade {

// Gives the level its rival spawner, with the level's number of opening
// rivals, when it is created. The scene recipe adds it after the game flow
// controller, whose creation builds the level, so the level exists by then.
class EnemySpawnerPlacement : public Component {
public:
    void OnCreated() override;
};

}  // namespace brigade
