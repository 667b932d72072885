#pragma once
#include <string>

#include "content/CityPlan.h"
#include "platform/navigation/NavMeshInput.h"

namespace brigade {

class GameObject;

// Builds the objects of a city under a level's root: the ground, areas,
// streets, props, buildings, the tagged point groups, the player's start,
// keys and the finish.
class CityBuilder {
public:
    static void Build(const CityPlan& plan, GameObject& root);

    // What the navigation mesh of a city whose root stands at `origin` is
    // built from.
    static NavMeshInput NavMeshInputOf(const CityPlan& plan, const Vector3& origin);
    // The resource name of the mesh baked for a level (scripts/bake-navmeshes).
    static std::string BakedNavMeshName(const std::string& levelName);
};

}  // namespace brigade
