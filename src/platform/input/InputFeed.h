#pragma once
#include <vector>

#include "platform/input/InputSource.h"

namespace brigade {

// The window backend's way in: push each pointer event as it arrives (on the
// main thread, between frames); the input system takes them all at the start
// of the next frame.
class InputFeed : public InputSource {
public:
    void Push(const InputEvent& event) { _queued.push_back(event); }
    void Poll(std::vector<InputEvent>& out) override {
        out.insert(out.end(), _queued.begin(), _queued.end());
        _queued.clear();
    }

private:
    std::vector<InputEvent> _queued;
};

}  // namespace brigade
