#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace brigade {

namespace {
Scheduler* g_current = nullptr;
constexpr double DUE_TOLERANCE = 1e-6;
}

Scheduler::Scheduler() : _previous(g_current) {
    g_current = this;
    _timers.reserve(256);
    _due.reserve(256);
    _routines.reserve(64);
}

Scheduler::~Scheduler() {
    Clear();
    g_current = _previous;
}

Scheduler& Scheduler::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

void Scheduler::AddTimer(Timer t) {
    t.seq = _nextSeq++;
    _timers.push_back(t);
}

void Scheduler::ScheduleCall(Component& owner, int callIndex, float delaySeconds) {
    Timer t;
    t.due = Time::timeAsDouble() + delaySeconds;
    t.owner = &owner;
    t.slot = owner.Slot();
    t.generation = owner.Generation();
    t.callIndex = callIndex;
    AddTimer(t);
}

void Scheduler::CancelCalls(const Component& owner, int callIndex) {
    auto matches = [&](const Timer& t) {
        return t.owner == &owner && t.callIndex >= 0 && (callIndex < 0 || t.callIndex == callIndex);
    };
    std::erase_if(_timers, matches);
    for (Timer& t : _due)
        if (matches(t)) t.owner = nullptr;
}

bool Scheduler::IsScheduled(const Component& owner, int callIndex) const {
    auto matches = [&](const Timer& t) {
        return t.owner == &owner && t.callIndex >= 0 && (callIndex < 0 || t.callIndex == callIndex);
    };
    return std::any_of(_timers.begin(), _timers.end(), matches);
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineState state;
    state.id = _nextRoutineId++;
    state.handle = h;
    state.owner = &owner;
    h.promise().id = state.id;
    _routines.push_back(state);
    std::uint64_t id = state.id;
    Resume(id);
    return RoutineHandle{id};
}

void Scheduler::Resume(std::uint64_t routineId) {
    auto it = std::find_if(_routines.begin(), _routines.end(), [&](const RoutineState& r) { return r.id == routineId; });
    if (it == _routines.end()) return;
    Routine::Handle h = it->handle;
    it->running = true;
    h.resume();
    // Resuming may have started other routines and moved the vector.
    it = std::find_if(_routines.begin(), _routines.end(), [&](const RoutineState& r) { return r.id == routineId; });
    it->running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::Error("a routine stopped with an error: {}", e.what());
        } catch (...) {
            Log::Error("a routine stopped with an unknown error");
        }
    }
    if (h.done() || it->stopRequested || h.promise().error) Finish(static_cast<std::size_t>(it - _routines.begin()));
}

void Scheduler::Finish(std::size_t index) {
    std::uint64_t id = _routines[index].id;
    _routines[index].handle.destroy();
    _routines.erase(_routines.begin() + static_cast<std::ptrdiff_t>(index));
    DropRoutineTimers(id);
}

void Scheduler::DropRoutineTimers(std::uint64_t routineId) {
    std::erase_if(_timers, [&](const Timer& t) { return t.callIndex < 0 && t.routineId == routineId; });
    for (Timer& t : _due)
        if (t.callIndex < 0 && t.routineId == routineId) t.owner = nullptr;
}

void Scheduler::Stop(RoutineHandle handle) {
    auto it = std::find_if(_routines.begin(), _routines.end(), [&](const RoutineState& r) { return r.id == handle.id; });
    if (it == _routines.end()) return;
    if (it->running) {
        it->stopRequested = true;
        return;
    }
    Finish(static_cast<std::size_t>(it - _routines.begin()));
}

void Scheduler::StopAll(const Component& owner) {
    for (std::size_t i = _routines.size(); i-- > 0;) {
        if (i >= _routines.size() || _routines[i].owner != &owner) continue;
        if (_routines[i].running)
            _routines[i].stopRequested = true;
        else
            Finish(i);
    }
}

void Scheduler::WaitScaled(Routine::Handle h, float seconds) {
    auto it = std::find_if(_routines.begin(), _routines.end(), [&](const RoutineState& r) { return r.id == h.promise().id; });
    if (it == _routines.end()) return;
    Timer t;
    t.due = Time::timeAsDouble() + seconds;
    t.notBeforeFrame = Time::frameCount() + 1;
    t.owner = it->owner;
    t.slot = it->owner->Slot();
    t.generation = it->owner->Generation();
    t.routineId = it->id;
    AddTimer(t);
}

void Scheduler::WaitUnscaled(Routine::Handle h, float seconds) {
    WaitScaled(h, 0.0f);
    Timer& t = _timers.back();
    t.unscaled = true;
    t.due = Time::unscaledTimeAsDouble() + seconds;
}

bool Scheduler::OwnerAlive(const Timer& t) const { return t.owner && Object::IsAlive(t.slot, t.generation); }

void Scheduler::RunDue() {
    _due.clear();
    const double now = Time::timeAsDouble();
    const double unscaledNow = Time::unscaledTimeAsDouble();
    const int frame = Time::frameCount();
    for (std::size_t i = 0; i < _timers.size();) {
        const Timer& t = _timers[i];
        // Frame times add up with rounding error (ten 0.02 s frames fall just
        // short of 0.2 s); a wait that is due within a microsecond is due.
        bool due = (t.unscaled ? unscaledNow : now) + DUE_TOLERANCE >= t.due && frame >= t.notBeforeFrame;
        if (due) {
            _due.push_back(t);
            _timers[i] = _timers.back();
            _timers.pop_back();
        } else {
            ++i;
        }
    }
    std::sort(_due.begin(), _due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (std::size_t i = 0; i < _due.size(); ++i) {
        Timer t = _due[i];
        if (!OwnerAlive(t)) continue;
        if (t.callIndex >= 0)
            const_cast<Component*>(t.owner)->RunNamedCall(t.callIndex);
        else
            Resume(t.routineId);
    }
    _due.clear();
}

void Scheduler::Clear() {
    _timers.clear();
    _due.clear();
    for (RoutineState& r : _routines) r.handle.destroy();
    _routines.clear();
}

}  // namespace brigade
