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
// crash.
//
// Saved progress is never given up for a passing trouble. Only a file that
// SQLite calls corrupt or not a database, or that fails its integrity check,
// is moved aside (never deleted, never over an earlier one) for a fresh
// store. A file that is busy, locked, read-only, on a full disk or behind an
// I/O error is left exactly as it is: the store waits a moment for a lock,
// then reads the saved values without writing (progress shows, changes are
// kept for this run only), and says so in one message. A second game on the
// same data folder does the same rather than race the first one's writes.
class SettingsStore {
public:
    // An in-memory store: nothing persists (tests, or a data folder we cannot use).
    SettingsStore();
    explicit SettingsStore(const std::filesystem::path& file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // False when the value could not be committed; it is still kept for this
    // run. Only the first write that fails is reported.
    bool SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);

    const std::filesystem::path& file() const { return _file; }
    // Writes reach the file.
    bool persistent() const { return _db && !_file.empty() && !_readOnly; }
    // The file's saved values were read, but this run writes nothing to it.
    bool readOnly() const { return _readOnly; }
    // Where a broken file was moved, if one was.
    const std::filesystem::path& movedAside() const { return _movedAside; }

    // How long an open or a write waits for another process's lock.
    static constexpr int BUSY_TIMEOUT_MS = 2000;

private:
    // The result code of a failed open (SQLITE_OK when it worked), with the message.
    int OpenFile(std::string& error);
    bool OpenMemory();
    void Close();
    int LoadAll(std::string& error);
    int ReadValues(std::string& error);
    bool Prepare(std::string& error);
    void MoveAside(const std::string& reason);
    // Reads the file without writing to it; false when even that fails.
    bool OpenReadOnly(std::string& error);
    void FallBackToReading(const std::string& why);
    bool TakeInstanceLock();
    void ReportUnsaved(std::string_view key, const std::string& why);

    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, int, std::less<>> _values;
    bool _readOnly = false;
    bool _reportedUnsaved = false;
    int _lockFd = -1;
};

}  // namespace brigade
