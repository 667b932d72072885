#pragma once

namespace brigade {

// A press, drag, release or wheel turn in the window, already in drawable
// pixels with the origin at the bottom-left, as the game's screen space is.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel, Wheel };
    enum class Source { Mouse, Finger };
    Kind kind = Kind::Move;
    Source source = Source::Mouse;
    // 0 for the mouse's primary button; the device's finger id otherwise.
    long long id = 0;
    float x = 0, y = 0;
    // Wheel notches, positive away from the user.
    float wheel = 0;
};

}  // namespace brigade
