#pragma once
#include <filesystem>

#include "platform/services/AnalyticsService.h"

namespace brigade {

// Analytics on a desktop: every event becomes one JSON line appended to
// analytics.jsonl in the data folder,
//   {"name":"Level Started","valueToSum":0,"parameters":{"num":1},"time":"2025-01-31T12:00:00.123Z"}
// with valueToSum null when the event has none and the time in UTC. Each line
// is flushed at once, so a crash loses nothing already logged. Without a data
// folder (or when the folder cannot be made) initialisation fails and no
// event is written.
class DesktopAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    explicit DesktopAnalyticsService(std::filesystem::path dataDirectory);

    bool IsInitialized() const override { return _initialized; }
    void Initialize(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     const AnalyticsParameters& parameters) override;

    std::filesystem::path file() const { return _directory / FILE_NAME; }

private:
    std::filesystem::path _directory;
    bool _initialized = false;
    bool _writeFailed = false;
};

}  // namespace brigade
