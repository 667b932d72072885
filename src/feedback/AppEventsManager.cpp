#include "feedback/AppEventsManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"

namespace brigade {

void AppEventsManager::OnCreated() {
    instance = this;
    AnalyticsService& analytics = Services::Analytics();
    if (analytics.IsInitialized()) {
        analytics.ActivateApp();
        return;
    }
    // The service keeps its callbacks for the whole run, longer than this
    // scene: they go to whichever manager is live when they come, if any.
    analytics.Initialize(
        [] {
            if (instance) instance->InitCallback();
        },
        [](bool isGameShown) {
            if (instance) instance->OnHideGame(isGameShown);
        });
}

bool AppEventsManager::Initialized() const { return Services::Analytics().IsInitialized(); }

void AppEventsManager::InitCallback() {
    AnalyticsService& analytics = Services::Analytics();
    if (analytics.IsInitialized())
        analytics.ActivateApp();
    else
        Log::Debug("Failed to initialize the analytics service");
}

void AppEventsManager::OnHideGame(bool isGameShown) { Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void AppEventsManager::LogLevelStart(int num) { LogLevelEvent(LEVEL_STARTED_EVENT, num); }

void AppEventsManager::LogLevelComplete(int num) { LogLevelEvent(LEVEL_COMPLETE_EVENT, num); }

void AppEventsManager::LogLevelLose(int num) { LogLevelEvent(LEVEL_FAILED_EVENT, num); }

void AppEventsManager::LogLevelEvent(const char* name, int num) {
    // Callers check Initialized first; this keeps a forgotten check from
    // reaching a service that is not ready. Nothing is queued for later.
    if (!Initialized()) return;
    Services::Analytics().LogAppEvent(name, 0.0f, {{LEVEL_NUMBER_PARAMETER, num}});
}

}  // namespace brigade
