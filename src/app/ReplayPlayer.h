#pragma once
#include <cstddef>

#include "app/ReplayFile.h"
#include "platform/input/InputSource.h"

namespace brigade {

// Feeds a loaded replay back to the input system. The run loop asks for
// each frame's time with NextFrame() and then runs the engine for it; the
// input system's poll in that frame gets exactly the recorded events.
class ReplayPlayer : public InputSource {
public:
    explicit ReplayPlayer(ReplayFile replay) : _replay(std::move(replay)) {}

    // Moves on to the next recorded frame and gives its time; call only
    // while frames remain (see framesLeft).
    float NextFrame();
    std::size_t framesLeft() const { return _replay.frames.size() - _next; }
    const ReplayHeader& header() const { return _replay.header; }

    void Poll(std::vector<InputEvent>& out) override;
    bool finished() const override { return framesLeft() == 0; }

private:
    ReplayFile _replay;
    std::size_t _next = 0;
    // The frame being played, whose events have not been polled yet.
    const ReplayFrame* _current = nullptr;
};

}  // namespace brigade
