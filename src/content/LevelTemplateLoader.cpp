#include "content/LevelTemplateLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace brigade {

std::optional<ObjectTemplate> LevelTemplateLoader::Load(const std::string& name, const std::filesystem::path& file,
                                                        std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "a level file holds one JSON object";
        return std::nullopt;
    }
    // The city itself is built by the level builder; for now a level is its root.
    return ObjectTemplate{name, [](GameObject&) {}};
}

void LevelTemplateLoader::Register() { Resources::SetTemplateFactory("Levels", &LevelTemplateLoader::Load); }

}  // namespace brigade
