/*
 * Holds the one settings store of the process and chooses the folder for its file. Open and
 * UseMemory swap the store, and the static accessors reach whichever is current.
 */
#include "platform/storage/Settings.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace brigade {

namespace {
// A local static is built on first use, so the store exists even for code that runs before Open.
std::unique_ptr<SettingsStore>& Current() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>();
    return store;
}
}  // namespace

void Settings::Open(const fs::path& dataDirectory) {
    std::error_code ec;
    fs::create_directories(dataDirectory, ec);
    if (ec) {
        Log::Error("cannot create the data folder {}: {}; progress will not be saved", dataDirectory.string(),
                   ec.message());
        UseMemory();
        return;
    }
    Current() = std::make_unique<SettingsStore>(dataDirectory / FILE_NAME);
}

// The old store is destroyed here, so a reference kept from Store() dies with it.
void Settings::UseMemory() { Current() = std::make_unique<SettingsStore>(); }

SettingsStore& Settings::Store() { return *Current(); }

fs::path ResolveDataDirectory(const std::string& commandLineOverride) {
    if (!commandLineOverride.empty()) return fs::path(commandLineOverride);
    // A variable that is set but empty counts as unset, and the search goes on.
    if (const char* v = std::getenv("BRIGADE_DATA_DIR"); v && *v) return fs::path(v);
    if (const char* v = std::getenv("XDG_DATA_HOME"); v && *v) return fs::path(v) / "brigade";
    if (const char* v = std::getenv("HOME"); v && *v) return fs::path(v) / ".local" / "share" / "brigade";
    return fs::current_path() / "brigade-data";
}

}  // namespace brigade
