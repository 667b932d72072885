/*
 * Keeps a component's live state in step with its own flags and its object's, and ties its named
 * calls and routines to the Scheduler. RefreshLive() is the one place here that fires OnEnabled
 * and OnDisabled, and only on a change. Named calls are scheduled by their position in _calls and
 * come back through RunNamedCall().
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"

namespace brigade {

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    RefreshLive();
}

void Component::RefreshLive() {
    bool shouldBeLive = _created && !_destroyed && _enabled && _gameObject->activeInHierarchy();
    if (shouldBeLive == _live) return;
    // Updated before the hook runs, so a hook that calls SetEnabled() compares against the new
    // state. An OnEnabled that disables its component thus gets its OnDisabled, nested inside.
    _live = shouldBeLive;
    if (_live) {
        Scene::Current().NoteEnabled(*this);
        Scene::SafeCall(*this, "OnEnabled", [this] { OnEnabled(); });
    } else {
        Scene::SafeCall(*this, "OnDisabled", [this] { OnDisabled(); });
    }
}

void Component::RegisterCall(std::string name, std::function<void()> call) {
    for (NamedCall& c : _calls) {
        if (c.name == name) {
            // Replaced in place, so the call keeps its index and anything already scheduled under
            // it runs the new function.
            c.call = std::move(call);
            return;
        }
    }
    _calls.push_back({std::move(name), std::move(call)});
}

int Component::FindCall(std::string_view name) const {
    for (std::size_t i = 0; i < _calls.size(); ++i)
        if (_calls[i].name == name) return static_cast<int>(i);
    return -1;
}

void Component::Invoke(std::string_view name, float seconds) {
    // An unknown name is reported even on a destroyed component; a known one is then silently
    // ignored there.
    int index = FindCall(name);
    if (index < 0) {
        Log::Error("{} has no call named \"{}\" to invoke", _gameObject->name(), name);
        return;
    }
    if (_destroyed) return;
    Scheduler::Current().ScheduleCall(*this, index, seconds);
}

void Component::CancelInvoke(std::string_view name) {
    int index = FindCall(name);
    // The check matters because -1, FindCall()'s answer for an unknown name, would mean every call
    // of this component to the Scheduler.
    if (index >= 0) Scheduler::Current().CancelCalls(*this, index);
}

void Component::CancelInvoke() { Scheduler::Current().CancelCalls(*this, -1); }

bool Component::IsInvoking(std::string_view name) const {
    int index = FindCall(name);
    return index >= 0 && Scheduler::Current().IsScheduled(*this, index);
}

bool Component::IsInvoking() const { return Scheduler::Current().IsScheduled(*this, -1); }

void Component::RunNamedCall(int index) {
    if (index < 0 || index >= static_cast<int>(_calls.size())) return;
    // Goes through SafeCall like the enable hooks, with the call's name as its label.
    Scene::SafeCall(*this, _calls[static_cast<std::size_t>(index)].name.c_str(),
                    [this, index] { _calls[static_cast<std::size_t>(index)].call(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Deactivation stops routines, so one started on an inactive object
    // would never run.
    if (_destroyed || !_gameObject->activeInHierarchy()) {
        Log::Warning("{}: a routine cannot start while the object is inactive", _gameObject->name());
        return {};
    }
    return Scheduler::Current().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // An empty handle, as StartRoutine() returns on an inactive object, is ignored.
    if (handle) Scheduler::Current().Stop(handle);
}

void Component::StopAllRoutines() { Scheduler::Current().StopAll(*this); }

}  // namespace brigade
