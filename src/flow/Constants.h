#pragma once
#include <string_view>

namespace brigade {

// Numbers several components agree on.
struct Constants {
    Constants() = delete;

    // Spacing unit of a chain; a follower stops closing in at 1.2 times this.
    static constexpr float SHIFT_IN_LINE = 1.3f;
    static constexpr float START_FIRE_TIME_MIN = 5.0f;
    static constexpr float START_FIRE_TIME_MAX = 10.0f;
    static constexpr float FIRE_HEALTH_MIN = 10.0f;
    // What a burning building reports as its full health; fire bars scale against it.
    static constexpr float FIRE_HEALTH_MAX = 100.0f;
    // Most fires burning at once in the whole city.
    static constexpr int FIRE_COUNT = 30;
    static constexpr std::string_view PLAYER_NAME = "YOU";
    // Only characters closer than this to the player's leader act.
    static constexpr float ACTION_RADIUS = 80.0f;
};

}  // namespace brigade
