/*
 * Turns queued pointer events into the per-frame state that Input exposes. BeginFrame ages the
 * touches of the last frame, polls the source, applies events in arrival order until one has to
 * wait, then publishes the result and records what was applied. An event waits when applying it
 * now would hide a press or release that no frame has shown yet. Fingers and mouse are tracked
 * apart and merge into one primary button only in Publish.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <bit>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace brigade {

// The facade is static: each system starts from no input and leaves none
// behind, so no finger stays down across engines.
InputSystem::InputSystem() { Input::Clear(); }

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : _source(std::move(source)) { Input::Clear(); }

InputSystem::~InputSystem() { Input::Clear(); }

void InputSystem::SetSource(std::unique_ptr<InputSource> source) { _source = std::move(source); }

void InputSystem::SetRecorder(std::unique_ptr<InputRecorder> recorder) { _recorder = std::move(recorder); }

void InputSystem::BeginFrame() {
    StartFrame();
    if (_source) _source->Poll(_waiting);
    _applied.clear();
    // A refused event holds back those behind it, which keeps their order. When Down, Up, Down of
    // one finger arrive in a single poll, this frame applies the first Down, the next frame the Up
    // and the one after it the second Down.
    std::size_t used = 0;
    while (used < _waiting.size() && Apply(_waiting[used])) _applied.push_back(_waiting[used++]);
    _waiting.erase(_waiting.begin(), _waiting.begin() + static_cast<std::ptrdiff_t>(used));
    Publish();
    // Only applied events are recorded, so a delayed one is stored under the frame it took effect
    // in, not the one it arrived in.
    if (_recorder) _recorder->RecordFrame(_applied);
}

void InputSystem::StartFrame() {
    // Ended and cancelled touches stay listed for the frame that reports them; dropping them here
    // also frees their finger numbers.
    std::erase_if(_fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : _fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = Vector2::zero();
    }
    _mouse.pressed = _mouse.released = false;
}

bool InputSystem::Apply(const InputEvent& event) {
    return event.source == InputEvent::Source::Finger ? ApplyFinger(event) : ApplyMouse(event);
}

InputSystem::Finger* InputSystem::FindFinger(long long deviceId) {
    // At most MAX_FINGERS long, so this is a bounded walk.
    for (Finger& f : _fingers)
        if (f.deviceId == deviceId) return &f;
    return nullptr;
}

bool InputSystem::ApplyFinger(const InputEvent& event) {
    Finger* it = FindFinger(event.id);
    const bool ended = it && (it->touch.phase == TouchPhase::Ended || it->touch.phase == TouchPhase::Canceled);
    switch (event.kind) {
        case InputEvent::Kind::Down:
            if (ended) return false;  // lifted this frame: the new press is next frame's
            if (it) return true;      // already down: a repeated press means nothing
            if (_fingers.size() >= static_cast<std::size_t>(MAX_FINGERS)) {
                // The flag keeps this to one warning. Later moves and lifts of the ignored finger
                // find no entry and change nothing.
                if (!_droppedPress)
                    Log::Warning("more than {} fingers pressed at once; the extra presses are ignored", MAX_FINGERS);
                _droppedPress = true;
                return true;
            }
            _fingers.push_back({event.id, Touch{FreeFingerId(), event.position, Vector2::zero(), TouchPhase::Began}});
            return true;
        case InputEvent::Kind::Move:
            if (!it || ended) return true;
            if (!(event.position == it->touch.position)) {
                it->touch.deltaPosition += event.position - it->touch.position;
                it->touch.position = event.position;
                // A press that slides within its first frame stays Began; the slide shows in
                // position and deltaPosition.
                if (it->touch.phase != TouchPhase::Began) it->touch.phase = TouchPhase::Moved;
            }
            return true;
        case InputEvent::Kind::Up:
        case InputEvent::Kind::Cancel:
            if (!it || ended) return true;
            if (it->touch.phase == TouchPhase::Began) return false;  // let the press be seen for a frame
            if (event.kind == InputEvent::Kind::Up) {
                it->touch.deltaPosition += event.position - it->touch.position;
                it->touch.position = event.position;
            }
            it->touch.phase = event.kind == InputEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
    }
    return true;
}

bool InputSystem::ApplyMouse(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Down:
            if (_mouse.released) return false;
            if (_mouse.held) return true;
            _mouse.held = _mouse.pressed = true;
            _mouse.position = _mouse.pressPosition = event.position;
            return true;
        case InputEvent::Kind::Move: _mouse.position = event.position; return true;
        case InputEvent::Kind::Up:
        case InputEvent::Kind::Cancel:
            if (!_mouse.held) return true;
            // A click within one frame shows its press now and its release in the next.
            if (_mouse.pressed) return false;
            _mouse.held = false;
            _mouse.released = true;
            if (event.kind == InputEvent::Kind::Up) _mouse.position = event.position;
            return true;
    }
    return true;
}

int InputSystem::FreeFingerId() const {
    // The lowest number no held finger has, as phones number them.
    unsigned used = 0;
    for (const Finger& f : _fingers) used |= 1u << f.touch.fingerId;
    // Bit n stands for finger number n, so the run of low ones ends at the first gap: numbers 0
    // and 2 give binary 101, hence 1.
    return std::countr_one(used);
}

void InputSystem::Publish() {
    Input::_touches.clear();
    for (const Finger& f : _fingers) Input::_touches.push_back(f.touch);

    const Touch* first = simulateMouseWithTouches && !_fingers.empty() ? &_fingers.front().touch : nullptr;
    // The release frame counts as in use, so its position still comes from the mouse and not from
    // a finger.
    const bool mouseInUse = _mouse.held || _mouse.pressed || _mouse.released;
    const bool touchHeld = first && first->phase != TouchPhase::Ended && first->phase != TouchPhase::Canceled;
    const bool held = _mouse.held || touchHeld;
    // Edges come from the held level, so each source's press and release
    // show once even when both are in play.
    Input::_held = held;
    Input::_pressedThisFrame = held && !_wasHeld;
    Input::_releasedThisFrame = !held && _wasHeld;
    Input::_simulated = first && !mouseInUse;
    Input::_mousePosition = Input::_simulated ? first->position : _mouse.position;
    // Takes this frame's movement back off: a press at x = 100 that slides to 130 has a delta of
    // 30 and gives 100 again.
    Input::_mousePressPosition = Input::_simulated ? first->position - first->deltaPosition : _mouse.pressPosition;
    _wasHeld = held;
}

}  // namespace brigade
