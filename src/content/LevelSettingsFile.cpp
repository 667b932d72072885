#include "content/LevelSettingsFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"

namespace brigade {

std::optional<std::vector<LevelSetting>> LevelSettingsFile::Load(std::string& error) {
    std::string why;
    std::optional<std::string> text = Resources::LoadText(RESOURCE_NAME, &why);
    if (!text) {
        error = (Resources::Root() / RESOURCE_NAME).string() + ": " + why;
        return std::nullopt;
    }
    return Parse(*text, (Resources::Root() / RESOURCE_NAME).string(), error);
}

std::optional<std::vector<LevelSetting>> LevelSettingsFile::Parse(const std::string& text, const std::string& fileName,
                                                                  std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = fileName + ": not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("levelSettings") || !doc["levelSettings"].is_array()) {
        error = fileName + ": levelSettings: missing or not a list";
        return std::nullopt;
    }
    std::vector<LevelSetting> settings;
    const nlohmann::json& list = doc["levelSettings"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const std::string field = "levelSettings[" + std::to_string(i) + "].levelTime";
        if (!entry.is_object() || !entry.contains("levelTime") || !entry["levelTime"].is_number_integer()) {
            error = fileName + ": " + field + ": missing or not a whole number";
            return std::nullopt;
        }
        long long seconds = entry["levelTime"].get<long long>();
        if (seconds < 0 || seconds > 3600) {
            error = fileName + ": " + field + ": " + std::to_string(seconds) + " is outside 0 to 3600 seconds";
            return std::nullopt;
        }
        settings.push_back(LevelSetting{static_cast<int>(seconds)});
    }
    return settings;
}

}  // namespace brigade
