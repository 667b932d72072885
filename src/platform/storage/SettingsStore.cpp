/*
 * Keeps integer settings in a map and mirrors each change to an SQLite table, so lookups never
 * touch the database. A store for a file takes a lock, then opens, checks and loads the file; a
 * damaged file is moved aside for a new one, and other failures leave a store that reads what it
 * can and saves nothing. Changes go to the map first and then through prepared statements, so the
 * game sees its own values even when saving fails. The results of SetInt and DeleteKey tell
 * whether the database took the change.
 */
#include "platform/storage/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <ctime>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace brigade {

namespace {
int Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) error = message ? message : sqlite3_errmsg(db);
    // SQLite allocated the message, so SQLite must free it, after the copy above; null is
    // accepted.
    sqlite3_free(message);
    return rc;
}
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    char buffer[32];
    // UTC, without characters awkward in file names, such as 20250131-120000.
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", std::gmtime(&now));
    return buffer;
}
// The file's bytes can no longer be trusted: only then is it moved aside.
bool Damaged(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }
// "file:" URI of a path, for opening it with URI parameters.
std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // In a URI these three would begin an escape, the parameters or a fragment, so "/a#b"
        // becomes "file:/a%23b".
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri;
}
}  // namespace

SettingsStore::SettingsStore() { OpenMemory(); }

SettingsStore::SettingsStore(const fs::path& file) : _file(file) {
    if (!TakeInstanceLock()) {
        FallBackToReading(
            fmt::format("another Brigade is running on the data folder {}", _file.parent_path().string()));
        return;
    }
    std::string error;
    int code = OpenFile(error);
    if (code == SQLITE_OK) return;
    if (Damaged(code)) {
        MoveAside(error);
        // _movedAside is set only when the rename worked; otherwise a second open would meet the
        // same damaged file. After a rename, OpenFile creates an empty one.
        if (!_movedAside.empty() && (code = OpenFile(error)) == SQLITE_OK) return;
    }
    // Busy, locked, read-only, full or failing: the saved values are still
    // in the file, so it stays untouched.
    FallBackToReading(fmt::format("it cannot be written: {}", error));
}

SettingsStore::~SettingsStore() {
    Close();
    // The lock goes last, so another instance cannot get in while the database is still being
    // closed.
    if (_lockFd >= 0) ::close(_lockFd);
}

// Statements are finalized before the connection, because sqlite3_close refuses while one remains.
// Clearing the pointers lets this run repeatedly, and finalizing null does nothing.
void SettingsStore::Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

// The lock sits on a file of its own, settings.db.lock for settings.db, so it still holds when
// MoveAside renames the database. False means only that the lock could not be had.
bool SettingsStore::TakeInstanceLock() {
    fs::path lock = _file;
    lock += ".lock";
    _lockFd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder we cannot write to has no lock file; the store is read-only there anyway.
    if (_lockFd < 0) return true;
    // Without LOCK_NB a second instance would wait here until the first ended. The system drops
    // the lock with its process, so a lock file left by a crash blocks nobody.
    if (::flock(_lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(_lockFd);
    _lockFd = -1;
    return false;
}

// Uses the same table and statements as a file store. If it fails, the map still works, but SetInt
// and DeleteKey return false.
bool SettingsStore::OpenMemory() {
    std::string error;
    if (sqlite3_open(":memory:", &_db) != SQLITE_OK || LoadAll(error) != SQLITE_OK) {
        Log::Error("in-memory settings store failed: {}", error);
        Close();
        return false;
    }
    return true;
}

int SettingsStore::OpenFile(std::string& error) {
    // The constructor may call this twice, so what an earlier attempt opened or loaded must go
    // first.
    Close();
    _values.clear();
    int code = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
        code = LoadAll(error);
        // SQLite opens a file it may not write read-only without a word.
        if (code == SQLITE_OK && sqlite3_db_readonly(_db, "main") == 1) {
            error = "the file is read-only";
            code = SQLITE_READONLY;
        }
    } else {
        error = _db ? sqlite3_errmsg(_db) : "out of memory";
    }
    // SQLite usually hands back a connection even when opening fails, to carry the error text, so
    // it has to be closed as well.
    if (code != SQLITE_OK) Close();
    // Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) becomes 11
    // (SQLITE_CORRUPT), which Damaged can compare.
    return code & 0xff;
}

int SettingsStore::LoadAll(std::string& error) {
    // WAL with full sync: a returned write is on disk, and a crash mid-write
    // leaves the previous state intact.
    if (int rc = Exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error); rc != SQLITE_OK) return rc;
    // SQLite compiles statements against the existing tables, so in a new file this must come
    // before ReadValues and Prepare.
    if (int rc =
            Exec(_db, "CREATE TABLE IF NOT EXISTS settings (k TEXT PRIMARY KEY NOT NULL, v INTEGER NOT NULL)", error);
        rc != SQLITE_OK)
        return rc;
    if (int rc = ReadValues(error); rc != SQLITE_OK) return rc;
    return Prepare(error) ? SQLITE_OK : sqlite3_errcode(_db);
}

// Checks the whole database before loading any value. Shared by the writable and read-only
// openings, so it must not write.
int SettingsStore::ReadValues(std::string& error) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return sqlite3_errcode(_db);
    }
    // A sound database gives a single row, "ok"; otherwise the rows describe problems, and the
    // first is enough to reject it.
    int rc = sqlite3_step(check);
    const bool ok =
        rc == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) {
        // A check that could not run (busy, I/O) says nothing about the file.
        if (rc != SQLITE_ROW) {
            error = sqlite3_errmsg(_db);
            return sqlite3_errcode(_db);
        }
        error = "integrity check failed";
        return SQLITE_CORRUPT;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT k, v FROM settings", -1, &select, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return sqlite3_errcode(_db);
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        // A number outside the 32-bit range is skipped, so its key reads as absent: 2147483647 is
        // kept, 2147483648 is not.
        if (key && v >= INT32_MIN && v <= INT32_MAX) _values[key] = static_cast<int>(v);
    }
    sqlite3_finalize(select);
    // Anything but SQLITE_DONE means the rows stopped early, and a partial load counts as a
    // failure.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(_db);
        return sqlite3_errcode(_db);
    }
    return SQLITE_OK;
}

bool SettingsStore::Prepare(std::string& error) {
    // Both statements are compiled once and reused until Close. The upsert overwrites the row of
    // an existing key, so each key has one row.
    if (sqlite3_prepare_v2(_db,
                           "INSERT INTO settings (k, v) VALUES (?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v",
                           -1, &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM settings WHERE k = ?1", -1, &_delete, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    return true;
}

bool SettingsStore::OpenReadOnly(std::string& error) {
    // As it is, write-ahead log included; when even reading needs a write
    // (a read-only folder cannot take the log's index), the main file alone.
    for (const bool immutable : {false, true}) {
        Close();
        _values.clear();
        // With immutable=1 SQLite takes no locks and ignores the write-ahead log, so values still
        // waiting in that log are not seen.
        const std::string name = immutable ? FileUri(_file) + "?immutable=1" : _file.string();
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        if (sqlite3_open_v2(name.c_str(), &_db, flags, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
            if (ReadValues(error) == SQLITE_OK) {
                // The values are in the map now, and a read-only store needs no connection.
                Close();
                return true;
            }
        } else {
            error = _db ? sqlite3_errmsg(_db) : "out of memory";
        }
    }
    Close();
    _values.clear();
    return false;
}

void SettingsStore::FallBackToReading(const std::string& why) {
    // Set whatever the reading brings, so SetInt and DeleteKey change only the map from here on.
    _readOnly = true;
    std::error_code ec;
    std::string error;
    if (!fs::exists(_file, ec)) {
        Log::Error("settings store {}: {}; it is not created, and progress is not saved this run", _file.string(), why);
    } else if (OpenReadOnly(error)) {
        Log::Error("settings store {}: {}; the saved progress is shown, but nothing is saved this run", _file.string(),
                   why);
    } else {
        Log::Error(
            "settings store {}: {}, nor read ({}); the file is left as it is, and this run starts from "
            "defaults and saves nothing",
            _file.string(), why, error);
    }
}

void SettingsStore::MoveAside(const std::string& reason) {
    std::error_code ec;
    fs::path aside = _file;
    aside += ".broken-" + Timestamp();
    // Two damaged files in one second keep both backups.
    for (int n = 2; fs::exists(aside, ec) || fs::exists(fs::path(aside) += "-wal", ec); ++n) {
        // Begins again from the store's own name, so suffixes do not pile up: the second backup
        // ends in "-2", the third in "-3".
        aside = _file;
        aside += fmt::format(".broken-{}-{}", Timestamp(), n);
    }
    fs::rename(_file, aside, ec);
    if (ec) {
        Log::Error("settings store {} is unreadable ({}) and could not be moved aside: {}", _file.string(), reason,
                   ec.message());
        return;
    }
    // The write-ahead log belongs to the broken file; keep it beside it.
    for (const char* suffix : {"-wal", "-shm"}) {
        // Left behind, the log would have the very name SQLite looks for beside the new database.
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

void SettingsStore::ReportUnsaved(std::string_view key, const std::string& why) {
    // One report per store: only the first key that fails is named, though later changes may be
    // lost too.
    if (_reportedUnsaved) return;
    _reportedUnsaved = true;
    Log::Error("settings store {}: could not save \"{}\" ({}); this run's changes are kept until it ends",
               _file.string(), key, why);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

bool SettingsStore::SetInt(std::string_view key, int value) {
    auto it = _values.find(key);
    // The map changes before any check, so GetInt returns the new value even when this returns
    // false.
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
    if (_readOnly) {
        ReportUnsaved(key, "the store is read-only this run");
        return false;
    }
    // A writable store lacks its statement only if the in-memory database failed to open.
    if (!_upsert) return false;
    // The length is passed because a string_view need not end in a null, and SQLITE_TRANSIENT
    // makes SQLite copy the bytes.
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, value);
    int rc = sqlite3_step(_upsert);
    // A statement must be reset before it can be bound again, so this happens on failure as well.
    sqlite3_reset(_upsert);
    if (rc != SQLITE_DONE) {
        ReportUnsaved(key, sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

bool SettingsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    if (_readOnly) {
        ReportUnsaved(key, "the store is read-only this run");
        return false;
    }
    if (!_delete) return false;
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key with no row also ends in SQLITE_DONE, so an absent key counts as success.
    int rc = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    if (rc != SQLITE_DONE) {
        ReportUnsaved(key, sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

}  // namespace brigade
