#pragma once

namespace brigade {

// Authored settings of one level template.
struct LevelSetting {
    // The countdown of a level whose settings are missing or unreadable, so
    // that such a level still ends.
    static constexpr int FALLBACK_LEVEL_TIME = 120;

    int levelTime = 0;  // length of the countdown, in seconds
};

}  // namespace brigade
