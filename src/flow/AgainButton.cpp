#include "flow/AgainButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace brigade {

void AgainButton::Restart() {
    // A restart from a covered, stopped game must not leave the new level frozen.
    Time::SetTimeScale(1);
    SceneManager::LoadScene(0);
}

}  // namespace brigade
