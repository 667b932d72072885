/*
 * Reads and checks a level file once, when its template is made, and builds the city from the
 * resulting plan each time the template is run.
 */
#include "content/LevelTemplateLoader.h"

#include "content/CityBuilder.h"
#include "content/LevelFile.h"
#include "platform/core/Resources.h"

namespace brigade {

std::optional<ObjectTemplate> LevelTemplateLoader::Load(const std::string& name, const std::filesystem::path& file,
                                                        std::string& error) {
    ContentFault fault;
    std::shared_ptr<const CityPlan> plan = LevelFile::Read(file, fault);
    if (!plan) {
        // The catalogue names the file itself.
        error = fault.Detail();
        return std::nullopt;
    }
    // The lambda shares ownership of the plan, so the plan outlives this call and copies of the
    // template use one plan.
    return ObjectTemplate{name, [plan](GameObject& root) { CityBuilder::Build(*plan, root); }};
}

void LevelTemplateLoader::Register() { Resources::SetTemplateFactory("Levels", &LevelTemplateLoader::Load); }

}  // namespace brigade
