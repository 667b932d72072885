/*
 * Puts every clock value back to its start, with time scale 1.
 */
#include "platform/core/Time.h"

namespace brigade {

void Time::Reset() {
    _time = _fixedTime = _unscaledTime = 0;
    _deltaTime = _unscaledDeltaTime = 0;
    _timeScale = 1;
    _frameCount = 0;
    _inPhysicsStep = false;
}

}  // namespace brigade
