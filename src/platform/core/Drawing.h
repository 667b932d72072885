#pragma once

namespace brigade {

// Whether anything draws the scene. A headless run says no, and work whose
// only reader is the picture (where particles are and how they look) is
// skipped; every value the game itself reads stays exactly as when drawn.
// Switch it between scenes, not in one: a hook that only draws leaves the
// scene's loop for good when it is off.
class Drawing {
public:
    static bool on() { return _on; }
    static void SetOn(bool value) { _on = value; }

private:
    static inline bool _on = true;
};

}  // namespace brigade
