#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/storage/SettingsStore.h"

namespace brigade {

// The process-wide settings store the game reads and writes. Until Open is
// called it is an in-memory store, so tests never touch the player's saves.
class Settings {
public:
    static void Open(const std::filesystem::path& dataDirectory);
    static void UseMemory();
    static SettingsStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }

    static constexpr const char* FILE_NAME = "settings.db";
};

// Where saves live: --data-dir, else BRIGADE_DATA_DIR, else
// $XDG_DATA_HOME/brigade, else ~/.local/share/brigade.
std::filesystem::path ResolveDataDirectory(const std::string& commandLineOverride);

}  // namespace brigade
