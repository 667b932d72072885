/*
 * Turns the level settings text into one LevelSetting for each list entry. Load fetches the text
 * and passes it to Parse, which does the checking. A fault in the file as a whole gives nullopt
 * and one message, while a fault in a single entry costs a message and a fallback value, so result
 * i still belongs to entry i.
 */
#include "content/LevelSettingsFile.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"

namespace brigade {

namespace {
// Whole seconds as the countdown counts them, kept within what it can hold.
int WholeSeconds(double seconds) {
    // The clamp runs in double, before the cast, because casting a double outside int's range is
    // undefined. 59.2 gives 60, -0.5 gives 0 and 1e12 gives 2147483647. Callers pass finite values
    // only.
    constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::fmin(std::fmax(std::ceil(seconds), lowest), highest));
}

bool IsFiniteNumber(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<double>()); }
}  // namespace

std::optional<std::vector<LevelSetting>> LevelSettingsFile::Load(std::vector<std::string>& faults) {
    const std::string fileName = (Resources::Root() / RESOURCE_NAME).string();
    std::string why;
    std::optional<std::string> text = Resources::LoadText(RESOURCE_NAME, &why);
    if (!text) {
        faults.push_back(fileName + ": " + why);
        return std::nullopt;
    }
    return Parse(*text, fileName, faults);
}

std::optional<std::vector<LevelSetting>> LevelSettingsFile::Parse(const std::string& text, const std::string& fileName,
                                                                  std::vector<std::string>& faults) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        faults.push_back(fileName + ": not valid JSON");
        return std::nullopt;
    }
    // The order matters: contains and the lookup by key are tried only once doc is known to be an
    // object. An empty list passes and gives an empty vector, not nullopt.
    if (!doc.is_object() || !doc.contains("levelSettings") || !doc["levelSettings"].is_array()) {
        faults.push_back(fileName + ": levelSettings: missing or not a list");
        return std::nullopt;
    }
    std::vector<LevelSetting> settings;
    const nlohmann::json& list = doc["levelSettings"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const std::string field = "levelSettings[" + std::to_string(i) + "].levelTime";
        const bool present = entry.is_object() && entry.contains("levelTime");
        if (present && IsFiniteNumber(entry["levelTime"])) {
            settings.push_back(LevelSetting{WholeSeconds(entry["levelTime"].get<double>())});
            continue;
        }
        // The message quotes the value as JSON text, so a string keeps its quotes: "90" is refused
        // although 90 is accepted.
        const std::string fault = !present ? "missing" : entry["levelTime"].dump() + " is not a finite number";
        faults.push_back(fileName + ": " + field + ": " + fault + "; level template " + std::to_string(i) +
                         " plays the fallback " + std::to_string(LevelSetting::FALLBACK_LEVEL_TIME) + " seconds");
        settings.push_back(LevelSetting{LevelSetting::FALLBACK_LEVEL_TIME});
    }
    return settings;
}

}  // namespace brigade
