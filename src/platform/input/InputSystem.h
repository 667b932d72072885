#pragma once
#include <memory>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSource.h"
#include "platform/input/Touch.h"

namespace brigade {

// Turns a source's pointer events into the frame's Input state at the start
// of every frame. Each pointer makes at most one press or one release per
// frame: when a finger goes down and up between two frames, the release (and
// every event after it) waits for the next frame, so game code always sees
// the Began frame and the Ended frame. Add it to the engine before anything
// that reads Input in BeginFrame (the UI event system).
class InputSystem : public FrameSystem {
public:
    // Phones have no mouse: while this is on, a held first touch also counts
    // as the held primary button (pressed in its Began frame, released in its
    // Ended frame, at its position), so code that reads the button works the
    // same under a finger. A real mouse takes precedence while it is in use.
    bool simulateMouseWithTouches = true;

    // Phones track this many fingers at once; a press beyond them is dropped
    // (with one message per input system), so a crafted recording cannot make
    // the per-event work grow without end.
    static constexpr int MAX_FINGERS = 10;

    InputSystem();
    explicit InputSystem(std::unique_ptr<InputSource> source);
    ~InputSystem() override;

    // Replaces the source; events still waiting from the old one are kept.
    void SetSource(std::unique_ptr<InputSource> source);
    InputSource* source() const { return _source.get(); }
    // Every frame's applied events go to the recorder while one is set.
    void SetRecorder(std::unique_ptr<InputRecorder> recorder);
    InputRecorder* recorder() const { return _recorder.get(); }

    void BeginFrame() override;

private:
    struct Finger {
        long long deviceId = 0;
        Touch touch;
    };
    void StartFrame();
    // False when the event must wait for the next frame.
    bool Apply(const InputEvent& event);
    bool ApplyFinger(const InputEvent& event);
    bool ApplyMouse(const InputEvent& event);
    int FreeFingerId() const;
    Finger* FindFinger(long long deviceId);
    void Publish();

    std::unique_ptr<InputSource> _source;
    std::unique_ptr<InputRecorder> _recorder;
    std::vector<InputEvent> _waiting;
    std::vector<InputEvent> _applied;
    std::vector<Finger> _fingers;
    // The real mouse, before touches are mixed in.
    struct Mouse {
        bool held = false, pressed = false, released = false;
        Vector2 position;
        Vector2 pressPosition;
    } _mouse;
    bool _wasHeld = false;
    bool _droppedPress = false;
};

}  // namespace brigade
