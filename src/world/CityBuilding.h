#pragma once
#include <vector>

#include "flow/BuildingTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace brigade {

class Transform;

// One building of a city as its level file describes it: the shape and the
// authored fire settings that the building's fire reads.
//
// The building's object stands at the centre of its roof, so whatever is
// parented to it at local zero (the fire, the smoke) shows on top of the
// building; the walls reach `height` down to the ground.
class CityBuilding : public Component {
public:
    // Width along the object's local x and depth along its local z.
    Vector2 footprint;
    float height = 0;

    BuildingTypes buildingType = BuildingTypes::Small;
    float minFireScale = 0;
    float maxFireScale = 0;
    float smokeScaleInc = 0;
    bool fireOnStart = false;
    // Children of this object: where a rival captain stands to fight this
    // fire (facing the way it should spray) and where rescued people appear.
    std::vector<Transform*> enemyPoints;
    Transform* spawnPoint = nullptr;
};

}  // namespace brigade
