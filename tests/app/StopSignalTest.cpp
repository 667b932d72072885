#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/ReplayFile.h"
#include "platform/input/Screen.h"
#include "platform/storage/Settings.h"

namespace brigade::test {
namespace {

namespace fs = std::filesystem;

// A recorded headless run told to stop part way through: it exits with the
// shell's status for the signal, its recording ends with its end line and
// replays, and the settings store is closed whole.
TEST(StopSignalTest, AHeadlessRunStopsCleanlyOnSigintAndSigterm) {
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& c : cases) {
        const fs::path dir =
            fs::temp_directory_path() / ("brigade-stop-" + std::to_string(::getpid()) + "-" + std::to_string(c.signal));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path recording = dir / "run.replay";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            Settings::Open(dir);
            Screen::SetSize(540, 960);
            CommandLine options;
            options.headless = options.autopilot = options.seedGiven = true;
            options.seed = 5;
            options.record = recording.string();
            options.frames = 10'000'000;  // far longer than the test waits
            ::_exit(RunHeadless(options));
        }
        // Some frames in (the recording grows as they are played), then the signal.
        std::error_code ec;
        for (int i = 0; i < 6000 && (fs::file_size(recording, ec) < 4096 || ec); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::kill(child, c.signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.status);

        std::string error;
        const std::optional<ReplayFile> replay = ReplayFile::Load(recording, error);
        EXPECT_TRUE(replay) << error;
        EXPECT_GT(replay ? replay->frames.size() : 0u, 10u);
        SettingsStore store(dir / Settings::FILE_NAME);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.movedAside().empty());
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace brigade::test
