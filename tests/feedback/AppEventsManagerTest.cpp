/*
 * Tests the two components that link the game to its analytics and attribution services, with
 * recording services in place of real ones. Creating an AppEventsManager sets up the analytics
 * service, or just activates it if it is already up; later log calls and show or hide callbacks
 * are then checked against what the recorder holds. Several tests destroy the manager and make
 * another while the service stays, as happens between scenes. AttributionManager differs in
 * waiting for a frame before it starts its service.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/AppEventsManager.h"
#include "feedback/AttributionManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/services/RecordingAttributionService.h"
#include "platform/services/Services.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AppEventsManagerTest : public ::testing::Test {
protected:
    // Services and the log sink are static and outlive a test. One test's sink writes to a local
    // list, so it must not stay set.
    void TearDown() override {
        Services::Reset();
        Log::SetSink({});
    }
    // The manager does its setup while being added, so callers can check the result without
    // running a frame. Recorder switches such as initSucceeds must therefore be set before this
    // call.
    AppEventsManager& Create() { return engine.scene().CreateGameObject("Analytics").AddComponent<AppEventsManager>(); }

    Engine engine;
    // Services owns the recorder; this reference holds until TearDown resets them.
    RecordingAnalyticsService& analytics = Services::InstallAnalytics(std::make_unique<RecordingAnalyticsService>());
};

TEST_F(AppEventsManagerTest, LevelEventsCarryTheirNamesZeroValueAndTheNumParameter) {
    AppEventsManager& manager = Create();
    EXPECT_EQ(AppEventsManager::instance, &manager);
    ASSERT_TRUE(manager.Initialized());
    EXPECT_EQ(analytics.activations, 1);

    manager.LogLevelStart(3);
    manager.LogLevelComplete(3);
    // A negative number shows that the level is passed on as given, with no clamping.
    manager.LogLevelLose(-7);
    ASSERT_EQ(analytics.events.size(), 3u);
    const char* names[] = {"Level Started", "Level Complete", "Level Failed"};
    const int nums[] = {3, 3, -7};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& e = analytics.events[i];
        EXPECT_EQ(e.name, names[i]);
        // An absent value and a value of 0 are different things to the service, so presence is
        // checked before the number.
        ASSERT_TRUE(e.valueToSum.has_value()) << "the value to sum is sent, as 0";
        EXPECT_EQ(*e.valueToSum, 0.0f);
        // Compares the whole parameter set, so an extra parameter would fail as well.
        EXPECT_EQ(e.parameters, (AnalyticsParameters{{"num", nums[i]}}));
    }
}

TEST_F(AppEventsManagerTest, NothingIsSentOrQueuedWhileNotInitialised) {
    std::vector<std::string> lines;
    const LogLevel threshold = Log::Threshold();
    // Lowered only around Create, so that the failure line reaches the sink whatever its level,
    // then put back because the threshold is shared by all tests.
    Log::SetThreshold(LogLevel::Debug);
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    analytics.initSucceeds = false;
    AppEventsManager& manager = Create();
    Log::SetThreshold(threshold);
    EXPECT_FALSE(manager.Initialized());
    EXPECT_EQ(analytics.activations, 0);
    EXPECT_THAT(lines, ElementsAre(HasSubstr("Failed to initialize")));

    manager.LogLevelStart(1);
    manager.LogLevelLose(1);
    // Set straight on the service, without any callback, so the next log call has to ask the
    // service itself whether it is up.
    analytics.initialized = true;  // comes up later: the earlier events stay unsent
    manager.LogLevelComplete(2);
    // Three log calls but one event: the two made while the service was down were dropped, not
    // saved.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Level Complete");
    EXPECT_EQ(analytics.initializeCalls, 1);  // no retry
}

TEST_F(AppEventsManagerTest, AlreadyInitialisedServiceIsOnlyActivatedAgain) {
    Create();
    Destroy(AppEventsManager::instance->gameObject());
    // Lets the destruction take effect before a second manager is made.
    engine.Frame(0.02f);
    Create();
    // The second manager finds the service up, so initialisation stays at one call while
    // activation goes to two.
    EXPECT_EQ(analytics.initializeCalls, 1);
    EXPECT_EQ(analytics.activations, 2);
}

TEST_F(AppEventsManagerTest, LateCallbacksReachTheLiveManagerOrNobody) {
    // Holds back the answer to initialisation, so the manager can be destroyed while the service
    // still has its callback.
    analytics.answerLater = true;
    Create();
    Destroy(AppEventsManager::instance->gameObject());
    engine.Frame(0.02f);
    analytics.initialized = true;
    analytics.onInitComplete();  // its manager is gone: nothing happens
    EXPECT_EQ(analytics.activations, 0);

    Create();  // the next scene's manager finds the service up and activates it
    EXPECT_EQ(analytics.activations, 1);
}

TEST_F(AppEventsManagerTest, HiddenGameStopsTimeAndShownGameRunsAtNormalSpeed) {
    Create();
    // The argument tells whether the game is shown: false stops time, true starts it.
    analytics.onHideGame(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    analytics.onHideGame(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Showing the game sets the speed to 1 and does not bring back an earlier one, so a slowed 0.5
    // becomes 1 too.
    Time::SetTimeScale(0.5f);
    AppEventsManager::instance->OnHideGame(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(AttributionManagerTest, StartsTheServiceOnItsOwnHostWithTheProductionConfiguration) {
    Engine engine;
    auto& attribution = Services::InstallAttribution(std::make_unique<RecordingAttributionService>());
    engine.scene().CreateGameObject("Attribution manager").AddComponent<AttributionManager>();
    // Adding the component starts nothing yet; the start comes with the first frame.
    EXPECT_EQ(attribution.starts, 0);
    engine.Frame(0.02f);

    ASSERT_EQ(attribution.starts, 1);
    ASSERT_TRUE(attribution.host);
    EXPECT_EQ(attribution.host->name(), "AttributionHost");
    const AttributionConfig& config = *attribution.config;
    // Checks the token's shape, twelve lower-case letters or digits, and not its value.
    EXPECT_THAT(config.appToken, ::testing::MatchesRegex("[a-z0-9]{12}"));
    EXPECT_EQ(config.environment, AttributionEnvironment::Production);
    EXPECT_TRUE(config.allowSuppressLogLevel);
    EXPECT_EQ(config.logLevel, AttributionLogLevel::Info);
    EXPECT_TRUE(config.sendInBackground);
    Services::Reset();
}

}  // namespace
}  // namespace brigade::test
