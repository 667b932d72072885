/*
 * Turns a level's JSON text into a shared, read-only CityPlan and remembers it by file path. Load
 * resolves a resource name and passes the path to Read, which goes to Parse only when the cache
 * has no entry with the same time and size. The cache is one static map without a lock, so calls
 * that use it must not overlap.
 */
#include "content/LevelFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

#include "content/CityPlanCheck.h"
#include "content/CityPlanReader.h"
#include "content/JsonField.h"
#include "platform/core/Resources.h"

namespace fs = std::filesystem;

namespace brigade {

namespace {

struct CachedPlan {
    fs::file_time_type modified;
    std::uintmax_t size = 0;
    std::shared_ptr<const CityPlan> plan;
};

std::map<std::string, CachedPlan>& Cache() {
    static std::map<std::string, CachedPlan> cache;
    return cache;
}

std::shared_ptr<const CityPlan> Fail(ContentFault& fault, std::string file, std::string what) {
    fault = ContentFault{std::move(file), {}, std::move(what)};
    return nullptr;
}

}  // namespace

std::shared_ptr<const CityPlan> LevelFile::Parse(const std::string& text, const std::string& fileName,
                                                 ContentFault& fault) {
    // A file name alone does not count as a fault; the tests below rely on that.
    fault = ContentFault{fileName, {}, {}};
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Fail(fault, fileName, "not valid JSON");
    if (!doc.is_object()) return Fail(fault, fileName, "a level file holds one JSON object");
    CityPlan plan = CityPlanReader::Read(JsonField(doc, fault));
    if (!fault) CityPlanCheck::Check(plan, fault);
    if (fault) return nullptr;
    return std::make_shared<const CityPlan>(std::move(plan));
}

std::shared_ptr<const CityPlan> LevelFile::Read(const fs::path& file, ContentFault& fault) {
    const std::string key = file.string();
    std::error_code ec;
    // Taken before the contents, so a file changed in between is kept under its old stamp and read
    // again next time.
    const fs::file_time_type modified = fs::last_write_time(file, ec);
    // Asked only if the first call worked, which keeps that call's error from being overwritten.
    const std::uintmax_t size = ec ? 0 : fs::file_size(file, ec);
    if (ec) {
        Cache().erase(key);
        return Fail(fault, key, "cannot be read (" + ec.message() + ")");
    }
    if (auto it = Cache().find(key);
        it != Cache().end() && it->second.modified == modified && it->second.size == size) {
        // Parse does not run on a hit, so a fault left from an earlier call has to be cleared
        // here.
        fault = ContentFault{};
        return it->second.plan;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(fault, key, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    std::shared_ptr<const CityPlan> plan = Parse(text.str(), key, fault);
    // Only good plans are kept; a faulty file is parsed again, and its fault reported again, on
    // every call.
    if (plan)
        Cache()[key] = CachedPlan{modified, size, plan};
    else
        Cache().erase(key);
    return plan;
}

std::shared_ptr<const CityPlan> LevelFile::Load(std::string_view name, ContentFault& fault) {
    std::string why;
    std::optional<fs::path> file = Resources::Resolve(name, &why);
    if (!file) return Fail(fault, std::string(name), why);
    return Read(*file, fault);
}

// Plans already handed out live on through their shared pointers.
void LevelFile::ClearCache() { Cache().clear(); }

}  // namespace brigade
