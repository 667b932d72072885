/*
 * Turns the frame's touches and mouse button into presses, drags, releases and taps on UI objects.
 * BeginFrame reads the input state and sends each pointer through Down, Drag and Up, which share
 * the list of open presses, one per pointer id. Down fixes the tap target and the handler for the
 * whole press, so a drag that leaves the graphic still reaches the handler it began on. Up closes
 * the press and calls Tap only if the release finds the same target again. Callbacks can re-enter
 * the UI, so the code copies what it needs before calling them.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace brigade {

namespace {
GameObject* ParentOf(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// A disabled or inactive Button counts as no Button, so the climb in TapTargetAt goes on past it
// to the parents.
Button* LiveButton(const GameObject& object) {
    Button* b = object.GetComponent<Button>();
    return b && b->isActiveAndEnabled() ? b : nullptr;
}
}  // namespace

void UiEventSystem::BeginFrame() {
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger that moved in the frame it went down presses
                // where it touched and drags on from there at once.
                Down(t.fingerId, t.position - t.deltaPosition);
                // With position (110, 200) and delta (10, 0), the press lands at (100, 200) and
                // this drag reports a delta of (10, 0).
                if (!(t.deltaPosition == Vector2::zero())) Drag(t.fingerId, t.position);
                break;
            case TouchPhase::Moved: Drag(t.fingerId, t.position); break;
            case TouchPhase::Ended: Up(t.fingerId, t.position, false); break;
            case TouchPhase::Canceled: Up(t.fingerId, t.position, true); break;
            case TouchPhase::Stationary: break;
        }
    }
    const Vector2 mouse = Input::mousePosition();
    // A mouse that merely mirrors a finger is skipped, or one touch would open a second press
    // under the mouse's id.
    if (!Input::mouseSimulatedByTouch()) {
        const Vector2 press = Input::mousePressPosition();
        if (Input::GetMouseButtonDown(0)) {
            // The same for the button: the press where it went down, then
            // the move made in that frame.
            Down(PointerData::MOUSE, press);
            if (!(mouse == press)) Drag(PointerData::MOUSE, mouse);
        } else if (Input::GetMouseButton(0) && !(mouse == _lastMousePosition)) {
            Drag(PointerData::MOUSE, mouse);
        }
        // Tested apart from the press above, so a click that goes down and up within one frame
        // still gets both Down and Up.
        if (Input::GetMouseButtonUp(0)) Up(PointerData::MOUSE, mouse, false);
    }
    // Kept up to date even while the mouse is ignored, so a later hold is compared with the last
    // frame's position.
    _lastMousePosition = mouse;
}

bool UiEventSystem::IsPointerOverUi(Vector2 screenPoint) { return Canvas::Raycast(screenPoint) != nullptr; }

// The pointer leads into the list itself and holds only until a press is added or erased.
UiEventSystem::Press* UiEventSystem::Find(int pointerId) {
    auto it =
        std::find_if(_presses.begin(), _presses.end(), [&](const Press& p) { return p.data.pointerId == pointerId; });
    return it == _presses.end() ? nullptr : &*it;
}

GameObject* UiEventSystem::TapTargetAt(Vector2 screenPoint) {
    Graphic* hit = Canvas::Raycast(screenPoint);
    if (!hit) return nullptr;
    for (GameObject* o = &hit->gameObject(); o; o = ParentOf(*o))
        if (LiveButton(*o)) return o;
    return &hit->gameObject();
}

void UiEventSystem::Down(int pointerId, Vector2 position) {
    // A press left open under this id is dropped without a callback, which keeps the ids in the
    // list unique.
    std::erase_if(_presses, [&](const Press& p) { return p.data.pointerId == pointerId; });
    Graphic* hit = Canvas::Raycast(position);
    // A press over no graphic is not recorded, so the later Drag and Up of that pointer find
    // nothing and do nothing.
    if (!hit) return;
    Press press;
    press.data = {pointerId, position, position, Vector2::zero()};
    press.tapTarget = TapTargetAt(position);
    // The handler is the nearest live one at or above the hit graphic, and it may sit on another
    // object than the tap target.
    for (GameObject* o = &hit->gameObject(); o && !press.handler; o = ParentOf(*o)) {
        for (const auto& c : o->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled()) {
                press.handler = h;
                press.handlerComponent = c.get();
                break;
            }
        }
    }
    // Stored before the callback, while the callback works on the local copy, so a handler that
    // changes the list does not disturb this call.
    _presses.push_back(press);
    if (Component* c = press.handlerComponent.get())
        Scene::SafeCall(*c, "OnPointerDown", [&] { press.handler->OnPointerDown(press.data); });
}

void UiEventSystem::Drag(int pointerId, Vector2 position) {
    Press* press = Find(pointerId);
    if (!press) return;
    press->data.delta = position - press->data.position;
    press->data.position = position;
    Component* c = press->handlerComponent.get();
    if (c && c->isActiveAndEnabled()) {
        const PointerData data = press->data;  // the handler may start another press and move the list
        PointerHandler* handler = press->handler;
        Scene::SafeCall(*c, "OnDrag", [&] { handler->OnDrag(data); });
    }
}

void UiEventSystem::Up(int pointerId, Vector2 position, bool cancelled) {
    Press* found = Find(pointerId);
    if (!found) return;
    Press press = *found;
    // Taken off the list before any callback, so code run by the release no longer finds this
    // press.
    std::erase_if(_presses, [&](const Press& p) { return p.data.pointerId == pointerId; });
    press.data.delta = position - press.data.position;
    press.data.position = position;
    Component* c = press.handlerComponent.get();
    if (c && c->isActiveAndEnabled())
        Scene::SafeCall(*c, "OnPointerUp", [&] { press.handler->OnPointerUp(press.data); });
    // A cancelled pointer still gives its handler OnPointerUp, so the handler can let go, but it
    // never becomes a tap.
    if (cancelled) return;
    GameObject* target = press.tapTarget.get();
    // The target is looked up afresh after OnPointerUp. Movement in between does not matter:
    // sliding off a button and back still taps it.
    if (target && TapTargetAt(position) == target) Tap(*target);
}

void UiEventSystem::Tap(GameObject& target) {
    if (Button* b = LiveButton(target)) {
        Scene::SafeCall(*b, "onClick", [b] { b->Press(); });
    }
    // A listener may add components: take the list as it is now.
    std::vector<Ref<Component>> tapped;
    for (const auto& c : target.components()) tapped.emplace_back(c.get());
    // Each component is checked just before its call, so one that an earlier listener disabled is
    // passed over.
    for (const Ref<Component>& ref : tapped)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled())
            Scene::SafeCall(*c, "OnTapped", [c] { c->OnTapped(); });
}

}  // namespace brigade
