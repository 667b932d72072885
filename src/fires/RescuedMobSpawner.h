#pragma once
#include <array>

#include "flow/BuildingTypes.h"
#include "platform/core/Component.h"

namespace brigade {

// Belongs to a building: releases the people rescued when its fire is put
// out, fanned out in different directions from the building's spawn point,
// each greeted with a smile. The player's own rescues are announced on the HUD.
class RescuedMobSpawner : public Component {
public:
    // People rescued by building size, indexed by BuildingTypes.
    static constexpr std::array<int, 3> RESCUED_COUNTS{2, 3, 5};
    // Yaw offsets in degrees; each is used at most once per rescue, so no two
    // people of one rescue leave the same way.
    static constexpr std::array<float, 7> HEADING_OFFSETS{-15, -10, -5, 0, 5, 10, 15};

    // Authored: where the rescued appear and their base heading.
    Transform* spawnPoint = nullptr;

    // Any other building type rescues nobody.
    static int RescuedCount(BuildingTypes buildingType);
    void Spawn(BuildingTypes buildingType, bool isPlayer);
};

}  // namespace brigade
