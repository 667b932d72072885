#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace brigade::test {
namespace {

// The writer spreads its writes over a few keys; write number s goes to
// key s % KEYS with the value s, so a stored value tells which write made it.
constexpr int KEYS = 7;
constexpr int KILLS = 200;

std::string KeyOf(std::int64_t write) { return "key" + std::to_string(write % KEYS); }

// Child: writes from `first` on until it is killed, telling the parent about
// every write whose SetInt has returned true.
[[noreturn]] void WriteUntilKilled(const fs::path& file, std::int64_t first, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a crashed test
    SettingsStore store(file);
    for (std::int64_t s = first;; ++s) {
        if (!store.SetInt(KeyOf(s), static_cast<int>(s))) ::_exit(3);
        if (::write(reportFd, &s, sizeof s) != sizeof s) ::_exit(4);
    }
}

// Every kill lands at a random moment: while the store is being opened (and
// its log recovered), between writes, or in the middle of one.
TEST(SettingsKillTest, EveryReturnedWriteSurvivesSigkillAtRandomMoments) {
    const fs::path dir = fs::temp_directory_path() / ("brigade-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.db";
    std::mt19937 rng(20240611u);
    std::uniform_int_distribution<int> delayMicros(0, 40'000);

    std::map<std::string, std::int64_t> returned;  // last write of each key known to have returned
    std::int64_t next = 0, reportedWrites = 0;
    std::string errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level >= LogLevel::Warning) errors += std::string(line) + "\n";
    });

    for (int kill = 0; kill < KILLS; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteUntilKilled(file, next, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status << " at kill "
                                         << kill;

        std::int64_t s = 0, lastReported = next - 1;
        while (::read(fds[0], &s, sizeof s) == sizeof s) {
            returned[KeyOf(s)] = s;
            lastReported = s;
            ++reportedWrites;
        }
        ::close(fds[0]);

        SettingsStore reopened(file);
        ASSERT_TRUE(reopened.persistent()) << "kill " << kill;
        ASSERT_TRUE(reopened.movedAside().empty()) << "the store failed its check after kill " << kill;
        std::int64_t newest = next - 1;
        for (const auto& [key, value] : returned) {
            ASSERT_TRUE(reopened.HasKey(key)) << key << " lost after kill " << kill;
            const std::int64_t stored = reopened.GetInt(key);
            // The write in flight when the kill came may have landed too, but
            // nothing older than a returned write and nothing never written.
            ASSERT_GE(stored, value) << key << " went back after kill " << kill;
            ASSERT_LE(stored, lastReported + 1) << key << " holds a value never written, kill " << kill;
            ASSERT_EQ(stored % KEYS, key.back() - '0') << key << " holds another key's value, kill " << kill;
            newest = std::max(newest, stored);
        }
        for (auto& [key, value] : returned) value = reopened.GetInt(key);
        next = newest + 1;
    }
    Log::SetSink({});
    fs::remove_all(dir);
    EXPECT_EQ(errors, "");
    // Without returned writes the checks above would prove nothing.
    EXPECT_GT(reportedWrites, KILLS);
    RecordProperty("returned_writes", std::to_string(reportedWrites));
}

}  // namespace
}  // namespace brigade::test
