#pragma once
#include <vector>

#include "platform/input/InputEvent.h"

namespace brigade {

// Where the input system gets its events from, once per frame: the window
// backend (InputFeed), a script (ScriptedInputSource) or a recording
// (RecordedInputSource).
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the previous call, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
    // True once nothing more will come (a script or recording has run out).
    virtual bool finished() const { return false; }
};

}  // namespace brigade
