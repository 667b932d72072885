#pragma once
#include "platform/core/Vector2.h"

namespace brigade {

// One thing a pointer did: what every input source produces and what a
// recording stores. Positions are screen pixels, origin bottom-left.
struct InputEvent {
    enum class Kind { Down, Move, Up, Cancel };
    enum class Source { Mouse, Finger };

    Kind kind = Kind::Move;
    Source source = Source::Mouse;
    // The device's finger id; unused for the mouse, whose primary button is
    // the only one the game reads.
    long long id = 0;
    Vector2 position;

    static InputEvent Finger(Kind kind, long long id, Vector2 position) { return {kind, Source::Finger, id, position}; }
    static InputEvent Mouse(Kind kind, Vector2 position) { return {kind, Source::Mouse, 0, position}; }
    bool operator==(const InputEvent&) const = default;
};

}  // namespace brigade
