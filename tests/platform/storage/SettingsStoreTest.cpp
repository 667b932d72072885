/*
 * Checks that stored settings outlive the process that wrote them, that a broken file or folder
 * still leaves a working store, and in which order the data directory is chosen. The store tests
 * work on real files in a scratch folder, and two of them swap in a log sink to see that the bad
 * path is named. One test goes through the static Settings calls, whose state outlasts it, so it
 * puts them back in memory at the end.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace fs = std::filesystem;

namespace brigade::test {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs going on at the same time apart. The path is fixed before any
        // fork, so parent and child use the same folder.
        dir = fs::temp_directory_path() / ("brigade-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SettingsStoreTest, ValuesSurviveAProcessThatNeverClosedTheStore) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which runs no destructors or exit handlers, so what the
    // parent finds must have been written out by SetInt itself. It also keeps the child from
    // running on into the other tests.
    if (child == 0) {
        SettingsStore* store = new SettingsStore(dir / "settings.db");  // never closed
        store->SetInt("currentLevel", 3);
        store->SetInt("currentLevel", 4);
        store->SetInt("isNewLevel", 0);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    SettingsStore reopened(dir / "settings.db");
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.GetInt("currentLevel", -1), 4);
    EXPECT_TRUE(reopened.HasKey("isNewLevel"));
    // The default differs from the stored 0, so a lost value would show up as 1.
    EXPECT_EQ(reopened.GetInt("isNewLevel", 1), 0);
    EXPECT_FALSE(reopened.HasKey("ShowTutor"));
    EXPECT_EQ(reopened.GetInt("ShowTutor", 9), 9);
}

TEST_F(SettingsStoreTest, ACorruptFileIsMovedAsideAndTheGameStartsWithDefaults) {
    {
        std::ofstream junk(dir / "settings.db", std::ios::binary);
        junk << std::string(4096, 'x');
    }
    std::string said;
    Log::SetSink([&](LogLevel, std::string_view m) { said += std::string(m); });
    SettingsStore store(dir / "settings.db");
    Log::SetSink({});
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.HasKey("currentLevel"));
    ASSERT_FALSE(store.movedAside().empty());
    EXPECT_TRUE(fs::exists(store.movedAside()));
    // The old file keeps its full size, so it was set aside whole rather than emptied.
    EXPECT_EQ(fs::file_size(store.movedAside()), 4096u);
    EXPECT_NE(said.find((dir / "settings.db").string()), std::string::npos);
    EXPECT_TRUE(store.SetInt("currentLevel", 2));
}

TEST_F(SettingsStoreTest, AnUnusableFolderFallsBackToMemoryWithAMessage) {
    // A regular file stands where a parent folder is needed, so no directory can be created
    // beneath it.
    fs::path blocked = dir / "file-not-folder";
    std::ofstream(blocked) << "x";
    std::string said;
    Log::SetSink([&](LogLevel, std::string_view m) { said += std::string(m); });
    Settings::Open(blocked / "brigade");
    Log::SetSink({});
    EXPECT_FALSE(Settings::Store().persistent());
    EXPECT_NE(said.find(blocked.string()), std::string::npos);
    Settings::SetInt("k", 5);
    EXPECT_EQ(Settings::GetInt("k"), 5);
    Settings::UseMemory();
}

TEST(DataDirectoryTest, FlagBeatsEnvironmentBeatsXdg) {
    ::setenv("BRIGADE_DATA_DIR", "/tmp/env-dir", 1);
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(ResolveDataDirectory("/tmp/flag"), fs::path("/tmp/flag"));
    EXPECT_EQ(ResolveDataDirectory(""), fs::path("/tmp/env-dir"));
    ::unsetenv("BRIGADE_DATA_DIR");
    // The XDG directory is shared between programs, so a subfolder is added to it, while the flag
    // and the program's own variable are taken as they are.
    EXPECT_EQ(ResolveDataDirectory(""), fs::path("/tmp/xdg/brigade"));
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace brigade::test
