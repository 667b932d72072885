#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace brigade {

// Parameters of an analytics event: name to integer value.
using AnalyticsParameters = std::map<std::string, int>;

// An app-events analytics service.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs once initialisation has finished, successfully or
    // not (ask IsInitialized); onHideGame runs whenever the service's own
    // screens cover (false) or uncover (true) the game.
    virtual void Initialize(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                             const AnalyticsParameters& parameters) = 0;
};

}  // namespace brigade
