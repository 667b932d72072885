#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

// Connects the game to the app-events analytics service and reports the
// start, completion and failure of each level.
class AppEventsManager : public Component {
public:
    static inline Ref<AppEventsManager> instance;

    static constexpr const char* LEVEL_STARTED_EVENT = "Level Started";
    static constexpr const char* LEVEL_COMPLETE_EVENT = "Level Complete";
    static constexpr const char* LEVEL_FAILED_EVENT = "Level Failed";
    static constexpr const char* LEVEL_NUMBER_PARAMETER = "num";

    // The analytics service reports that it is initialised.
    bool Initialized() const;

    void LogLevelStart(int num);
    void LogLevelComplete(int num);
    void LogLevelLose(int num);

    void InitCallback();
    // The service's screens cover (false) or uncover (true) the game.
    void OnHideGame(bool isGameShown);

    void OnCreated() override;

private:
    void LogLevelEvent(const char* name, int num);
};

}  // namespace brigade
