#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace brigade {

class Transform;

// The level-wide settings of a city, on the root object of its level.
class CityLevel : public Component {
public:
    // The walkable ground, centred on the level's origin: x spans
    // -groundSize.x / 2 to groundSize.x / 2, z likewise with groundSize.y.
    Vector2 groundSize;
    // How many opening fires the level wants and how many rival captains it
    // starts with.
    int firesOnStartCount = 0;
    int enemiesCount = 0;
    // A child of the level: where the player's leader starts, facing its forward.
    Transform* playerStart = nullptr;
};

}  // namespace brigade
