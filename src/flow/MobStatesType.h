#pragma once
#include <cstdint>

namespace brigade {

// The movement state of a character, which picks its animation.
enum class MobStatesType : std::int32_t {
    Idle = 0,
    Run = 1,
    Walk = 2,
    WaterPushed = 3,
};

}  // namespace brigade
