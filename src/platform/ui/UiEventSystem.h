#pragma once
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerData.h"

namespace brigade {

class Component;
class PointerHandler;

// Hands the frame's presses and releases to the UI, at the start of every
// frame right after the input system (add it to the engine after
// InputSystem). A press and release of one pointer over the same tap target
// is a tap: the tap target is the object of the nearest Button above the hit
// graphic, or else the hit graphic's object. A tap presses that Button and
// calls OnTapped on every live component of the tap target. Presses also go
// to PointerHandlers (the floating stick).
class UiEventSystem : public FrameSystem {
public:
    void BeginFrame() override;
    void SceneUnloaded() override { _presses.clear(); }

    // Whether a screen point is over a graphic that catches taps, so a tap
    // there is the UI's and not the 3D scene's.
    static bool IsPointerOverUi(Vector2 screenPoint);

private:
    struct Press {
        PointerData data;
        Ref<GameObject> tapTarget;
        Ref<Component> handlerComponent;
        PointerHandler* handler = nullptr;
    };
    void Down(int pointerId, Vector2 position);
    void Drag(int pointerId, Vector2 position);
    void Up(int pointerId, Vector2 position, bool cancelled);
    Press* Find(int pointerId);
    static GameObject* TapTargetAt(Vector2 screenPoint);
    static void Tap(GameObject& target);

    std::vector<Press> _presses;
    Vector2 _lastMousePosition;
};

}  // namespace brigade
