#pragma once
#include <optional>
#include <string>
#include <vector>

#include "flow/LevelSetting.h"

namespace brigade {

// Reads the authored level settings (resources/LevelsData.json): one entry
// per level template, in template order.
class LevelSettingsFile {
public:
    static constexpr const char* RESOURCE_NAME = "LevelsData.json";
    // nullopt with a message naming the file and the fault.
    static std::optional<std::vector<LevelSetting>> Load(std::string& error);
    static std::optional<std::vector<LevelSetting>> Parse(const std::string& text, const std::string& fileName,
                                                          std::string& error);
};

}  // namespace brigade
