/*
 * Exercises the desktop services for analytics, attribution and haptics, and the masking of
 * secrets. Each fixture test gets a scratch folder of its own and a log sink that gathers lines in
 * memory, so it can check both what reached the disk and what was announced. Analytics is started,
 * fed events and read back as JSON, one document per line, while attribution is judged by its log
 * line alone. The tests without the fixture touch neither the folder nor the captured log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AppToken.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopAttributionService.h"
#include "platform/services/DesktopHapticsService.h"

namespace brigade::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
namespace fs = std::filesystem;

class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests of this fixture don't share files. It is cleared
        // here as well as in TearDown, because a run that crashed may have left its folder behind.
        dir = fs::temp_directory_path() /
              ("brigade_services_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        Log::SetSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed, or a
        // later log line would write into a dead vector.
        Log::SetSink({});
        fs::remove_all(dir);
    }
    // A line that isn't valid JSON makes parse throw, which fails the test. A missing file gives
    // an empty list, so callers check the count before indexing.
    std::vector<nlohmann::json> ReadLines(const fs::path& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path dir;
    std::vector<std::string> log;
};

TEST_F(DesktopServicesTest, AnalyticsWritesOneJsonLinePerEventInTheDataFolder) {
    DesktopAnalyticsService analytics(dir / "data");
    EXPECT_FALSE(analytics.IsInitialized());
    bool completed = false;
    analytics.Initialize([&] { completed = true; }, [](bool) {});
    ASSERT_TRUE(completed);
    ASSERT_TRUE(analytics.IsInitialized());

    analytics.LogAppEvent("Level Started", 0.0f, {{"num", 4}});
    analytics.LogAppEvent("Quote \"and\" slash\\", std::nullopt, {});
    EXPECT_EQ(analytics.file(), dir / "data" / "analytics.jsonl");
    // Read while the service is still alive, so the events must reach the file without waiting for
    // its destructor.
    const std::vector<nlohmann::json> lines = ReadLines(analytics.file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Level Started");
    EXPECT_EQ(lines[0]["valueToSum"], 0);
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json({{"num", 4}}));
    // The JSON library compares 4 and 4.0 as equal, so the line above would also pass for a float.
    // This one pins the integer type.
    EXPECT_TRUE(lines[0]["parameters"]["num"].is_number_integer());
    EXPECT_THAT(lines[0]["time"].get<std::string>(), MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}\\.[0-9]{3}Z"));
    EXPECT_EQ(lines[1]["name"], "Quote \"and\" slash\\");
    // An absent value is written as null, distinct from the 0 of the first event.
    EXPECT_TRUE(lines[1]["valueToSum"].is_null());
}

TEST_F(DesktopServicesTest, AnalyticsWithoutAUsableFolderNeverInitialisesAndWritesNothing) {
    fs::create_directories(dir);
    std::ofstream(dir / "taken") << "a file where the folder should be";
    // Two folders that can't be used: an empty path, and one whose parent is a regular file, so no
    // directory can be made there.
    for (const fs::path& folder : {fs::path(), dir / "taken" / "data"}) {
        log.clear();
        DesktopAnalyticsService analytics(folder);
        bool completed = false;
        analytics.Initialize([&] { completed = true; }, {});
        EXPECT_TRUE(completed) << "a failed start still calls back";
        EXPECT_FALSE(analytics.IsInitialized());
        analytics.LogAppEvent("Level Started", 0.0f, {{"num", 1}});
        EXPECT_FALSE(fs::exists(analytics.file()));
        ASSERT_EQ(log.size(), 1u);
        // An empty path has no text to look for, and a search for an empty string would match any
        // line.
        if (!folder.empty()) {
            EXPECT_THAT(log[0], HasSubstr(folder.string()));
        }
    }
}

TEST_F(DesktopServicesTest, AttributionLogsItsConfigurationWithoutTheWholeToken) {
    Engine engine;
    DesktopAttributionService attribution;
    attribution.AttachTo(engine.scene().CreateGameObject(attribution.HostObjectName()));
    AttributionConfig config;
    config.appToken = "abcdefghijkl";
    config.environment = AttributionEnvironment::Production;
    attribution.Start(config);
    attribution.Start(config);
    ASSERT_EQ(log.size(), 1u) << "a second start is not announced again";
    EXPECT_THAT(log[0], HasSubstr("abc*********"));
    EXPECT_THAT(log[0], HasSubstr("production"));
    // A quarter of 12 characters is 3, so a fourth letter in the log would mean too much of the
    // token got out.
    EXPECT_THAT(log[0], Not(HasSubstr("abcd")));
}

TEST(AppTokenTest, BuildSettingIsTwelveLettersOrDigitsAndMaskingKeepsAQuarterAtMost) {
    EXPECT_THAT(std::string(AppToken()), MatchesRegex("[a-z0-9]{12}"));
    EXPECT_EQ(MaskSecret("brgd7q2m4k1x"), "brg*********");
    // The quarter rounds down: 6 / 4 keeps one character, and 3 / 4 below keeps none. The stars
    // make up the full length.
    EXPECT_EQ(MaskSecret("abcdef"), "a*****");
    EXPECT_EQ(MaskSecret("abc"), "***");
    EXPECT_EQ(MaskSecret(""), "");
}

TEST(DesktopHapticsTest, HasNoHaptics) { EXPECT_FALSE(DesktopHapticsService().IsSupported()); }

}  // namespace
}  // namespace brigade::test
