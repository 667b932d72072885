#pragma once
#include <cstdint>

namespace brigade {

// The role of a character.
enum class MobTypes : std::int32_t {
    Pedepedestrian = 0,
    EnemyTeamMember = 1,
    EnemyCaptain = 2,
    PlayerTeamMember = 3,
    Rescued = 4,
    Inactive = 5,
    Dead = 6,
    None = 7,
};

}  // namespace brigade
