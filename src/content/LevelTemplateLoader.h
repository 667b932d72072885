#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/ObjectTemplate.h"

namespace brigade {

// Turns a level file of resources/Levels into a level template.
class LevelTemplateLoader {
public:
    static std::optional<ObjectTemplate> Load(const std::string& name, const std::filesystem::path& file,
                                              std::string& error);
    // Makes Resources::LoadAll("Levels") use this loader.
    static void Register();
};

}  // namespace brigade
