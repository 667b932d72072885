#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace brigade {

// Integer key-value store on SQLite. Every write is its own committed
// transaction with full sync, so a value whose SetInt returned survives a
// crash. A file that cannot be opened or fails its integrity check is moved
// aside (never deleted) and the store starts empty.
class SettingsStore {
public:
    // An in-memory store: nothing persists (tests, or a data folder we cannot use).
    SettingsStore();
    explicit SettingsStore(const std::filesystem::path& file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // False when the value could not be committed; it is still kept for this run.
    bool SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);

    const std::filesystem::path& file() const { return _file; }
    bool persistent() const { return _db && !_file.empty(); }
    // Where a broken file was moved, if one was.
    const std::filesystem::path& movedAside() const { return _movedAside; }

private:
    bool OpenFile(std::string& error);
    bool OpenMemory();
    void Close();
    bool LoadAll(std::string& error);
    void MoveAside(const std::string& reason);

    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, int, std::less<>> _values;
};

}  // namespace brigade
