#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace brigade {

namespace {
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", std::gmtime(&now));
    return buffer;
}
}  // namespace

SettingsStore::SettingsStore() { OpenMemory(); }

SettingsStore::SettingsStore(const fs::path& file) : _file(file) {
    std::string error;
    if (OpenFile(error)) return;
    MoveAside(error);
    if (OpenFile(error)) return;
    Log::Error("settings store {} cannot be used ({}); progress will not be saved this run", _file.string(), error);
    _file.clear();
    OpenMemory();
}

SettingsStore::~SettingsStore() { Close(); }

void SettingsStore::Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

bool SettingsStore::OpenMemory() {
    std::string error;
    if (sqlite3_open(":memory:", &_db) != SQLITE_OK || !LoadAll(error)) {
        Log::Error("in-memory settings store failed: {}", error);
        Close();
        return false;
    }
    return true;
}

bool SettingsStore::OpenFile(std::string& error) {
    Close();
    _values.clear();
    if (sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = _db ? sqlite3_errmsg(_db) : "out of memory";
        Close();
        return false;
    }
    sqlite3_busy_timeout(_db, 2000);
    if (!LoadAll(error)) {
        Close();
        return false;
    }
    return true;
}

bool SettingsStore::LoadAll(std::string& error) {
    // WAL with full sync: a returned write is on disk, and a crash mid-write
    // leaves the previous state intact.
    if (!Exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error)) return false;
    if (!Exec(_db, "CREATE TABLE IF NOT EXISTS settings (k TEXT PRIMARY KEY NOT NULL, v INTEGER NOT NULL)", error))
        return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) {
        error = "integrity check failed";
        return false;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT k, v FROM settings", -1, &select, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        if (key && v >= INT32_MIN && v <= INT32_MAX) _values[key] = static_cast<int>(v);
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    if (sqlite3_prepare_v2(_db, "INSERT INTO settings (k, v) VALUES (?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v",
                           -1, &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM settings WHERE k = ?1", -1, &_delete, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    return true;
}

void SettingsStore::MoveAside(const std::string& reason) {
    std::error_code ec;
    if (!fs::exists(_file, ec)) {
        Log::Error("settings store {} cannot be created: {}", _file.string(), reason);
        return;
    }
    fs::path aside = _file;
    aside += ".broken-" + Timestamp();
    fs::rename(_file, aside, ec);
    if (ec) {
        Log::Error("settings store {} is unreadable ({}) and could not be moved aside: {}", _file.string(), reason,
                   ec.message());
        return;
    }
    // The write-ahead log belongs to the broken file; keep it beside it.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = _file;
        side += suffix;
        if (fs::exists(side, ec)) {
            fs::path sideAside = aside;
            sideAside += suffix;
            fs::rename(side, sideAside, ec);
        }
    }
    _movedAside = aside;
    Log::Error("settings store {} is unreadable ({}); moved it to {} and starting with defaults", _file.string(),
               reason, aside.string());
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

bool SettingsStore::SetInt(std::string_view key, int value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
    if (!_upsert) return false;
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, value);
    int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    if (rc != SQLITE_DONE) {
        Log::Error("settings store {}: could not save \"{}\": {}", _file.string(), key, sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

bool SettingsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    if (!_delete) return false;
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    return rc == SQLITE_DONE;
}

}  // namespace brigade
