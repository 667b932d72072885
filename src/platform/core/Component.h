#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace brigade {

class GameObject;
class Transform;
class Collider;
class Scene;

// Base of every behaviour. The engine calls the hooks below; each is empty
// by default. Hooks run only while the component is enabled and its object
// is active in the hierarchy, except OnCreated and OnDestroyed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return _live; }
    bool IsCreated() const { return _created; }
    bool IsStarted() const { return _started; }
    // Whether OnTriggerStay was found to do nothing here.
    bool LeavesTriggerStayEmpty() const { return (_emptyHooks & kTriggerStayHook) != 0; }

    template <class T>
    T* GetComponent() const;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStart() {}
    // The three per-step hooks do nothing by default, and say so: the first
    // call marks the component, and from then on the scene's loops leave it
    // out of that hook (most components override one of them at most).
    // An override whose work only draws calls the base when drawing is off,
    // and leaves the loop for good (drawing is set before a scene is made).
    virtual void OnPhysicsStep() { _emptyHooks |= kPhysicsStepHook; }
    virtual void OnFrame() { _emptyHooks |= kFrameHook; }
    virtual void OnLateFrame() { _emptyHooks |= kLateFrameHook; }
    virtual void OnTriggerEnter(Collider&) {}
    // Called for every trigger contact every step; marked like the per-step
    // hooks, so that the physics leaves components without it out.
    virtual void OnTriggerStay(Collider&) { _emptyHooks |= kTriggerStayHook; }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnTapped() {}
    virtual void OnDestroyed() {}

    // Named delayed calls. A component registers the member functions that
    // may be called by name, usually in its constructor or OnCreated.
    void RegisterCall(std::string name, std::function<void()> call);
    template <class T>
    void RegisterCall(std::string name, void (T::*member)()) {
        T* self = static_cast<T*>(this);
        RegisterCall(std::move(name), [self, member] { (self->*member)(); });
    }
    void Invoke(std::string_view name, float seconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Runs a registered call now; the scheduler uses it when one is due.
    void RunNamedCall(int index);

private:
    friend class Scene;
    friend class GameObject;
    int FindCall(std::string_view name) const;
    // Brings OnEnabled/OnDisabled in line with the enabled flag and the
    // object's activity.
    void RefreshLive();

    struct NamedCall {
        std::string name;
        std::function<void()> call;
    };

    enum : std::uint8_t { kPhysicsStepHook = 1, kFrameHook = 2, kLateFrameHook = 4, kTriggerStayHook = 8 };

    GameObject* _gameObject = nullptr;
    std::vector<NamedCall> _calls;
    std::uint64_t _order = 0;  // place in the scene's creation order
    std::uint8_t _emptyHooks = 0;
    std::uint8_t _listedHooks = 0;  // the scene's hook lists that hold it, by the same marks
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _live = false;
    bool _destroyed = false;
};

}  // namespace brigade

#include "platform/core/GameObject.h"

namespace brigade {
inline Transform& Component::transform() const { return _gameObject->transform(); }

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
}  // namespace brigade
