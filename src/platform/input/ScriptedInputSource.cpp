/*
 * Builds a list of event lists, one per frame, through chainable calls, and Poll appends the next
 * one to the caller's events until none are left.
 */
#include "platform/input/ScriptedInputSource.h"

namespace brigade {

ScriptedInputSource& ScriptedInputSource::AddFrame(std::vector<InputEvent> events) {
    _frames.push_back(std::move(events));
    return *this;
}

ScriptedInputSource& ScriptedInputSource::AddIdleFrames(int count) {
    for (int i = 0; i < count; ++i) _frames.emplace_back();
    return *this;
}

ScriptedInputSource& ScriptedInputSource::AddDrag(InputEvent::Source source, long long id, Vector2 from, Vector2 to,
                                                  int moveFrames) {
    const auto event = [&](InputEvent::Kind kind, Vector2 p) { return InputEvent{kind, source, id, p}; };
    AddFrame({event(InputEvent::Kind::Down, from)});
    for (int i = 1; i <= moveFrames; ++i) {
        // With moveFrames 4, t runs 0.25, 0.5, 0.75, 1, so the last move lands on `to`. With 0 the
        // loop is skipped, so nothing divides by zero and the release directly follows the press.
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        AddFrame({event(InputEvent::Kind::Move, from + (to - from) * t)});
    }
    return AddFrame({event(InputEvent::Kind::Up, to)});
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& out) {
    if (finished()) return;
    const std::vector<InputEvent>& frame = _frames[_next++];
    out.insert(out.end(), frame.begin(), frame.end());
}

}  // namespace brigade
