#pragma once
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/Touch.h"

namespace brigade {

// What game code reads about the player's fingers and the primary button in
// the current frame. The input system fills it at the start of every frame;
// without one it reports no touches and no button.
class Input {
public:
    static int touchCount() { return static_cast<int>(_touches.size()); }
    // Touches in the order their fingers went down. An index out of range
    // gives a cancelled touch with fingerId -1 rather than undefined memory.
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches() { return _touches; }

    // Button 0 is the primary button; no other button is tracked.
    static bool GetMouseButton(int button) { return button == 0 && _held; }
    static bool GetMouseButtonDown(int button) { return button == 0 && _pressedThisFrame; }
    static bool GetMouseButtonUp(int button) { return button == 0 && _releasedThisFrame; }
    // Last known pointer position in screen pixels, origin bottom-left.
    static Vector2 mousePosition() { return _mousePosition; }
    // Where the primary button went down, for the frame it does so
    // (GetMouseButtonDown): a quick flick may press and move within one
    // frame, and mousePosition is then already past this point.
    static Vector2 mousePressPosition() { return _mousePressPosition; }
    // The primary button state this frame comes from the first touch, not a
    // mouse (see InputSystem::simulateMouseWithTouches). The UI then takes
    // the touch alone, so one tap never counts twice.
    static bool mouseSimulatedByTouch() { return _simulated; }

private:
    friend class InputSystem;
    static void Clear();

    static inline std::vector<Touch> _touches;
    static inline bool _held = false;
    static inline bool _pressedThisFrame = false;
    static inline bool _releasedThisFrame = false;
    static inline Vector2 _mousePosition;
    static inline Vector2 _mousePressPosition;
    static inline bool _simulated = false;
};

}  // namespace brigade
