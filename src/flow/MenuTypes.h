#pragma once
#include <cstdint>

namespace brigade {

// The screens of the menu controller.
enum class MenuTypes : std::int32_t {
    LevelChoice = 0,
    Game = 1,
    GameOver = 2,
    LevelEnd = 3,
    None = 4,
};

}  // namespace brigade
