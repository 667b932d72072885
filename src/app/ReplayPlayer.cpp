/*
 * Steps through the recorded frames: NextFrame picks one and returns its time, and the first Poll
 * after it hands over that frame's events, once.
 */
#include "app/ReplayPlayer.h"

namespace brigade {

float ReplayPlayer::NextFrame() {
    _current = &_replay.frames[_next++];
    return _current->deltaTime;
}

void ReplayPlayer::Poll(std::vector<InputEvent>& out) {
    if (!_current) return;
    out.insert(out.end(), _current->events.begin(), _current->events.end());
    _current = nullptr;
}

}  // namespace brigade
