#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "content/CityPlan.h"
#include "content/ContentFault.h"

namespace brigade {

// A level file (resources/Levels/Level<N>.json, described in
// resources/README.md) read into a checked CityPlan. Any fault gives no plan
// and one ContentFault naming the file, the field and what is wrong.
class LevelFile {
public:
    // The catalogue is rebuilt at every level start, so a file that has not
    // changed (same modification time and size) comes from a cache.
    static std::shared_ptr<const CityPlan> Read(const std::filesystem::path& file, ContentFault& fault);
    // By resource name, such as "Levels/Level3".
    static std::shared_ptr<const CityPlan> Load(std::string_view name, ContentFault& fault);
    // `fileName` only names the source in the fault.
    static std::shared_ptr<const CityPlan> Parse(const std::string& text, const std::string& fileName,
                                                 ContentFault& fault);
    static void ClearCache();
};

}  // namespace brigade
