#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace brigade::test {
namespace {

// ---------------------------------------------------------------------------
// A disk that fails: SQLite's own file layer with every write (and sync)
// answered by a chosen error, as a full disk or a failing drive answers.
int g_writeError = SQLITE_OK;
sqlite3_vfs* g_real = nullptr;

struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

sqlite3_io_methods MakeMethods() {
    sqlite3_io_methods m{};
    m.iVersion = 3;
    m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), b, n, o);
    };
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return g_writeError != SQLITE_OK ? g_writeError : Real(f)->pMethods->xWrite(Real(f), b, n, o);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); };
    m.xSync = [](sqlite3_file* f, int flags) {
        return g_writeError != SQLITE_OK ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
    m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    m.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** o) {
        return Real(f)->pMethods->xShmMap(Real(f), p, s, e, o);
    };
    m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
    m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
    // No memory-mapped reads: every access goes through the calls above.
    m.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** p) {
        *p = nullptr;
        return SQLITE_OK;
    };
    m.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
    return m;
}

void UseFailingDisk(int writeError) {
    static sqlite3_io_methods methods = MakeMethods();
    static sqlite3_vfs vfs;
    g_real = sqlite3_vfs_find(nullptr);
    vfs = *g_real;
    vfs.zName = "failing-disk";
    vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
    vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        auto* file = reinterpret_cast<FaultFile*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = g_real->xOpen(g_real, name, file->real, flags, out);
        f->pMethods = rc == SQLITE_OK && file->real->pMethods ? &methods : nullptr;
        return rc;
    };
    g_writeError = writeError;
    sqlite3_vfs_register(&vfs, 1);
}

// ---------------------------------------------------------------------------

// The progress a player has, written by a store that closed normally.
const std::map<std::string, int> SAVED = {
    {"currentLevel", 6}, {"isNewLevel", 0}, {"randomLevelPrefabNumber", 3}, {"ShowTutor", 0}, {"sound", 1}};

// What the store in trouble said and showed, sent from the child.
struct Seen {
    int messagesAtOpen = 0;
    int messagesAfterAWrite = 0;
    int messagesAfterMore = 0;
    bool progressShown = false;
    bool movedAside = false;
    bool wroteAnything = false;
    char firstMessage[512] = {};
};

struct Fault {
    const char* name;
    // Runs in the child before the store opens; the child runs as "nobody"
    // when asked, so that file modes hold even for a test run as root.
    std::function<void()> inChild;
    bool asNobody;
    // The store finds the fault when it opens (else at the first write).
    bool foundAtOpen;
    // Words of the message saying what is wrong.
    const char* says;
};

class SettingsFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brigade-fault-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::all);
        file = dir / "settings.db";
        SettingsStore store(file);
        for (const auto& [k, v] : SAVED) ASSERT_TRUE(store.SetInt(k, v));
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::all);
        fs::remove_all(dir);
    }

    // Child: opens the store in trouble, reports what it saw, then keeps
    // trying to save until it is killed.
    [[noreturn]] void Child(const Fault& fault, int reportFd) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (fault.asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(5);
        fault.inChild();
        Seen seen;
        int messages = 0;
        Log::SetSink([&](LogLevel level, std::string_view line) {
            if (level < LogLevel::Warning) return;
            if (messages++ == 0) std::strncpy(seen.firstMessage, std::string(line).c_str(), 511);
        });
        SettingsStore store(file);
        seen.messagesAtOpen = messages;
        seen.progressShown = true;
        for (const auto& [k, v] : SAVED) seen.progressShown = seen.progressShown && store.GetInt(k, -1) == v;
        seen.movedAside = !store.movedAside().empty();
        seen.wroteAnything = store.SetInt("currentLevel", 7);
        seen.messagesAfterAWrite = messages;
        for (int i = 0; i < 3; ++i) seen.wroteAnything = store.SetInt("tries", i) || seen.wroteAnything;
        seen.messagesAfterMore = messages;
        if (::write(reportFd, &seen, sizeof seen) != sizeof seen) ::_exit(4);
        for (int i = 0;; ++i) store.SetInt("tries", i);
    }

    Seen RunAndKill(const Fault& fault, std::mt19937& rng) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            Child(fault, fds[1]);
        }
        ::close(fds[1]);
        Seen seen;
        const bool reported = ::read(fds[0], &seen, sizeof seen) == sizeof seen;
        ::close(fds[0]);
        // Killed while it still tries to save, at a random moment.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20'000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(reported) << fault.name << ": the child stopped early, status " << status;
        return seen;
    }

    fs::path dir, file;
};

// Each fault in turn, with the game killed (kill -9) while it runs under it:
// the file is never moved aside, the saved progress is shown where it can be
// read, one message says what is wrong, and once the fault is gone every
// saved value is still there.
TEST_F(SettingsFaultTest, NoFaultOfTheDiskOrAnotherGameLosesSavedProgress) {
    // Holds the file's lock from another process for as long as it lives.
    pid_t locker = -1;
    SettingsStore* first = nullptr;
    const auto none = [] {};
    const Fault faults[] = {
        {"locked by another process", none, false, true, "database is locked"},
        {"read-only file", none, true, true, "read-only"},
        {"read-only folder", none, true, true, "cannot be written"},
        {"full disk", [] { UseFailingDisk(SQLITE_FULL); }, false, false, "disk is full"},
        {"I/O error", [] { UseFailingDisk(SQLITE_IOERR_WRITE); }, false, false, "I/O error"},
        {"second game on the folder", none, false, true, "another Brigade is running"},
    };
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    std::mt19937 rng(23u);
    for (const Fault& fault : faults) {
        const std::string name = fault.name;
        if (name == "locked by another process") {
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            locker = ::fork();
            if (locker == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                sqlite3* db = nullptr;
                sqlite3_open(file.c_str(), &db);
                sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM settings;", nullptr,
                             nullptr, nullptr);
                const char ok = 1;
                if (::write(ready[1], &ok, 1) != 1) ::_exit(4);
                ::pause();
                ::_exit(0);
            }
            char ok = 0;
            ASSERT_EQ(::read(ready[0], &ok, 1), 1);
            ::close(ready[0]);
            ::close(ready[1]);
        }
        if (name == "read-only file")
            for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), readOnly);
        if (name == "read-only folder") {
            for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms::all);
            fs::permissions(dir, readOnly | exec);
        }
        if (name == "second game on the folder") first = new SettingsStore(file);

        const Seen seen = RunAndKill(fault, rng);
        // One message at the open says which fault it is (or, for a disk
        // that fails only writes, at the first write); failed writes are
        // reported once.
        EXPECT_EQ(seen.messagesAtOpen, fault.foundAtOpen ? 1 : 0) << name << ": " << seen.firstMessage;
        EXPECT_EQ(seen.messagesAfterAWrite, seen.messagesAtOpen + 1) << name;
        EXPECT_EQ(seen.messagesAfterMore, seen.messagesAfterAWrite) << name;
        EXPECT_NE(std::string(seen.firstMessage).find(fault.says), std::string::npos)
            << name << ": " << seen.firstMessage;
        EXPECT_NE(std::string(seen.firstMessage).find(file.string()), std::string::npos) << name;
        EXPECT_TRUE(seen.progressShown) << name;
        EXPECT_FALSE(seen.movedAside) << name;
        EXPECT_FALSE(seen.wroteAnything) << name;

        // The fault goes away.
        if (locker > 0) {
            ::kill(locker, SIGKILL);
            ::waitpid(locker, nullptr, 0);
            locker = -1;
        }
        delete first;
        first = nullptr;
        fs::permissions(dir, fs::perms::all);
        for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms::all);

        std::string said;
        Log::SetSink([&](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) said += std::string(line) + "\n";
        });
        {
            SettingsStore after(file);
            EXPECT_TRUE(after.persistent()) << name << ": " << said;
            for (const auto& [k, v] : SAVED) EXPECT_EQ(after.GetInt(k, -1), v) << name << ": " << k;
        }
        Log::SetSink({});
        EXPECT_EQ(said, "") << name;
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().string().find(".broken"), std::string::npos) << name << ": " << e.path();
    }
}

// Backups of damaged files never replace one another, even in one second.
TEST_F(SettingsFaultTest, EveryDamagedFileKeepsItsOwnBackup) {
    Log::SetSink([](LogLevel, std::string_view) {});
    for (int i = 0; i < 3; ++i) {
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, static_cast<char>('a' + i));
        SettingsStore store(file);
        EXPECT_FALSE(store.movedAside().empty());
    }
    Log::SetSink({});
    int backups = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".broken-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            EXPECT_EQ(fs::file_size(e.path()), 4096u) << name;
            ++backups;
        }
    }
    EXPECT_EQ(backups, 3);
}

}  // namespace
}  // namespace brigade::test
