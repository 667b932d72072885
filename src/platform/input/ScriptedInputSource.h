#pragma once
#include <cstddef>
#include <vector>

#include "platform/input/InputSource.h"

namespace brigade {

// Input written ahead of time, one list of events per frame: for tests and
// for driving the headless game. Each Poll hands out the next frame's list.
class ScriptedInputSource : public InputSource {
public:
    // Appends one frame; an empty list is a frame in which nothing happens.
    ScriptedInputSource& AddFrame(std::vector<InputEvent> events = {});
    ScriptedInputSource& AddIdleFrames(int count);
    // A press at `from`, `moveFrames` frames of movement in even steps ending
    // at `to`, then a release at `to` on the frame after: moveFrames + 2 frames.
    ScriptedInputSource& AddDrag(InputEvent::Source source, long long id, Vector2 from, Vector2 to, int moveFrames);

    void Poll(std::vector<InputEvent>& out) override;
    bool finished() const override { return _next >= _frames.size(); }
    std::size_t frameCount() const { return _frames.size(); }

private:
    std::vector<std::vector<InputEvent>> _frames;
    std::size_t _next = 0;
};

}  // namespace brigade
