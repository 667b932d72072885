/*
 * Maps resource names to files under one root folder and loads text or object templates from them.
 * Resolve checks the name, tries extensions and confirms where links lead; LoadText and LoadAll
 * both go through it. LoadAll takes the stems from ListNames and hands each file to the factory
 * registered for the folder, so factories must be set before it runs.
 */
#include "platform/core/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace brigade {

namespace {
// The default search runs once, on first use, even when that first use is SetRoot.
fs::path& RootPath() {
    static fs::path root = Resources::FindDefaultRoot();
    return root;
}
std::map<std::string, Resources::TemplateFactory>& Factories() {
    static std::map<std::string, Resources::TemplateFactory> factories;
    return factories;
}
// Falls back to the working directory when /proc/self/exe cannot be read.
fs::path ExecutableDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}
}  // namespace

void Resources::SetRoot(const fs::path& root) { RootPath() = root; }
const fs::path& Resources::Root() { return RootPath(); }

// The environment value is taken without a look at the disk. When no candidate exists the first is
// returned anyway, so later errors name a concrete path.
fs::path Resources::FindDefaultRoot() {
    if (const char* env = std::getenv("BRIGADE_RESOURCES"); env && *env) return fs::path(env);
    fs::path dir = ExecutableDirectory();
    for (const fs::path& candidate :
         {dir / "resources", dir.parent_path() / "resources", dir.parent_path() / "share" / "brigade" / "resources"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return dir / "resources";
}

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    // No part may be empty, "." or "..": names stay inside the folder.
    std::size_t start = 0;
    // The <= catches a trailing slash: for "Levels/" the last round starts at 7, the size, and
    // finds an empty part.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view name, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<fs::path> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!IsSafeName(name)) return fail("the name \"" + std::string(name) + "\" is not a resource name");
    fs::path base = Root() / fs::path(std::string(name));
    std::error_code ec;
    // The bare name is tried first, and .txt wins over .json when both exist.
    for (const char* ext : {"", ".txt", ".json", ".png"}) {
        fs::path candidate = base;
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) {
            // A link inside the folder must not lead out of it.
            fs::path real = fs::weakly_canonical(candidate, ec);
            fs::path root = fs::weakly_canonical(Root(), ec);
            // Compares whole path parts, so a root of /a/res does not accept /a/resources. The
            // file is inside only if every part of the root matches.
            auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
            if (rootEnd != root.end()) return fail(candidate.string() + " leads outside the resources folder");
            return candidate;
        }
    }
    return fail("no resource " + base.string());
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::string* error) {
    std::optional<fs::path> file = Resolve(name, error);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file->string();
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields an empty string, not nullopt.
    text << in.rdbuf();
    return text.str();
}

// An unusable or missing folder gives an empty list. The names are sorted because directory order
// is unspecified.
std::vector<std::string> Resources::ListNames(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    if (!IsSafeName(folder)) return names;
    std::error_code ec;
    for (fs::directory_iterator it(Root() / fs::path(std::string(folder)), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension) names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void Resources::SetTemplateFactory(const std::string& folder, TemplateFactory factory) {
    Factories()[folder] = std::move(factory);
}

std::vector<ObjectTemplate> Resources::LoadAll(std::string_view folder) {
    std::vector<ObjectTemplate> templates;
    auto factory = Factories().find(std::string(folder));
    for (const std::string& name : ListNames(folder, ".json")) {
        // Through Resolve, so a link that leads out of the folder is refused here too.
        std::string error;
        // The extension is spelled out so that a .txt file with the same stem is not chosen.
        std::optional<fs::path> file = Resolve(std::string(folder) + "/" + name + ".json", &error);
        if (!file) {
            Log::Error("{}", error);
            continue;
        }
        // Without a factory each file still becomes a template, one that adds nothing to the
        // object.
        if (factory == Factories().end()) {
            templates.push_back(ObjectTemplate{name, [](GameObject&) {}});
            continue;
        }
        if (std::optional<ObjectTemplate> t = factory->second(name, *file, error)) {
            // The file stem overrides whatever name the factory set.
            t->name = name;
            templates.push_back(std::move(*t));
        } else {
            Log::Error("{}: {}", file->string(), error);
        }
    }
    return templates;
}

}  // namespace brigade
