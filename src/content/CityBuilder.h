#pragma once
#include "content/CityPlan.h"

namespace brigade {

class GameObject;

// Builds the objects of a city under a level's root: the ground, areas,
// streets, props, buildings, the tagged point groups, the player's start,
// keys and the finish.
class CityBuilder {
public:
    static void Build(const CityPlan& plan, GameObject& root);
};

}  // namespace brigade
