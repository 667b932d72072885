#pragma once

namespace brigade {

// Authored settings of one level template.
struct LevelSetting {
    int levelTime = 0;  // length of the countdown, in seconds
};

}  // namespace brigade
