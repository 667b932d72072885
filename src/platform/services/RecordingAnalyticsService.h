#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace brigade {

// For tests: keeps every event and the callbacks it was given. Initialize
// succeeds or fails as `initSucceeds` says and calls back at once, unless
// `answerLater` is set; then the test calls onInitComplete itself.
class RecordingAnalyticsService : public AnalyticsService {
public:
    struct LoggedEvent {
        std::string name;
        std::optional<float> valueToSum;
        AnalyticsParameters parameters;
    };

    bool initialized = false;
    bool initSucceeds = true;
    bool answerLater = false;
    int initializeCalls = 0;
    int activations = 0;
    std::function<void()> onInitComplete;
    std::function<void(bool)> onHideGame;
    std::vector<LoggedEvent> events;

    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> onComplete, std::function<void(bool)> onHide) override {
        ++initializeCalls;
        onInitComplete = std::move(onComplete);
        onHideGame = std::move(onHide);
        if (answerLater) return;
        initialized = initSucceeds;
        if (onInitComplete) onInitComplete();
    }
    void ActivateApp() override { ++activations; }
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     const AnalyticsParameters& parameters) override {
        events.push_back({std::string(name), valueToSum, parameters});
    }
};

}  // namespace brigade
