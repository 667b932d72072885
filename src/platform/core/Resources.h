#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ObjectTemplate.h"

namespace brigade {

// The resources folder: found through BRIGADE_RESOURCES or next to the
// executable. Names are relative paths such as "Levels/Level3" or
// "Names/USA"; a name can never reach outside the folder.
class Resources {
public:
    // Turns a file of a folder into an object template, or says why it cannot.
    using TemplateFactory = std::function<std::optional<ObjectTemplate>(
        const std::string& name, const std::filesystem::path& file, std::string& error)>;

    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // BRIGADE_RESOURCES, else resources/ beside the executable or one level up.
    static std::filesystem::path FindDefaultRoot();

    // The file a name refers to, or nullopt (with the reason) when the name is
    // unsafe or nothing is there. A name may leave out its extension.
    static std::optional<std::filesystem::path> Resolve(std::string_view name, std::string* error = nullptr);
    static std::optional<std::string> LoadText(std::string_view name, std::string* error = nullptr);
    // File stems of a folder with the given extension, sorted.
    static std::vector<std::string> ListNames(std::string_view folder, std::string_view extension);

    static void SetTemplateFactory(const std::string& folder, TemplateFactory factory);
    // Every object of a folder, named by file stem; files that fail to load are
    // reported (naming the file) and left out.
    static std::vector<ObjectTemplate> LoadAll(std::string_view folder);

    static bool IsSafeName(std::string_view name);
};

}  // namespace brigade
