#pragma once
#include <optional>
#include <string>
#include <vector>

#include "flow/LevelSetting.h"

namespace brigade {

// Reads the authored level settings (resources/LevelsData.json): one entry
// per level template, in template order.
//
// Any finite levelTime is taken as the countdown treats it: 0 or less ends
// the level at its first step, more than an hour simply counts down. A
// fraction is rounded up to the whole second at which the clock has run
// that long. Only an entry whose levelTime is not a finite number is
// refused, and only that entry: it plays LevelSetting::FALLBACK_LEVEL_TIME,
// and `faults` gets a message naming the file, the entry and the fault, so
// every other level keeps its own time.
class LevelSettingsFile {
public:
    static constexpr const char* RESOURCE_NAME = "LevelsData.json";
    // nullopt when the file as a whole cannot be read, with its one message
    // in `faults`.
    static std::optional<std::vector<LevelSetting>> Load(std::vector<std::string>& faults);
    static std::optional<std::vector<LevelSetting>> Parse(const std::string& text, const std::string& fileName,
                                                          std::vector<std::string>& faults);
};

}  // namespace brigade
