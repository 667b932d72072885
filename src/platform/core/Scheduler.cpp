/*
 * Keeps named delayed calls and routine waits as timers in one unsorted list, and runs the due
 * ones in a sorted pass. Start runs a routine at once up to its first suspension; a wait then adds
 * a timer carrying the routine's id, and RunDue resumes the routine from it. During a pass the due
 * timers sit in _due, which is walked by index, so cancelling erases from _timers but only nulls
 * the owner in _due.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace brigade {

namespace {
Scheduler* g_current = nullptr;
constexpr double DUE_TOLERANCE = 1e-6;
}  // namespace

// The scheduler that was current is remembered and put back by the destructor, so nested
// schedulers must be destroyed in reverse order of creation.
Scheduler::Scheduler() : _previous(g_current) {
    g_current = this;
    _timers.reserve(256);
    _due.reserve(256);
    _routines.reserve(64);
}

Scheduler::~Scheduler() {
    // Clear runs before the switch back, so code run by the destruction of routine frames still
    // finds this scheduler through Current.
    Clear();
    g_current = _previous;
}

Scheduler& Scheduler::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

void Scheduler::AddTimer(Timer t) {
    // RunDue removes timers by swapping, which loses their order in the list; seq keeps it for
    // timers with equal due times.
    t.seq = _nextSeq++;
    _timers.push_back(t);
}

void Scheduler::ScheduleCall(Component& owner, int callIndex, float delaySeconds) {
    Timer t;
    // In a physics step this clock is the fixed time, so the delay counts from the step.
    t.due = Time::timeAsDouble() + delaySeconds;
    t.owner = &owner;
    t.slot = owner.Slot();
    t.generation = owner.Generation();
    t.callIndex = callIndex;
    AddTimer(t);
}

void Scheduler::CancelCalls(const Component& owner, int callIndex) {
    auto matches = [&](const Timer& t) {
        // The test callIndex >= 0 leaves routine waits alone, even when -1 asks for all calls of
        // the owner.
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
    // The promise needs its id before the first Resume, because WaitScaled finds the routine
    // through it.
    h.promise().id = state.id;
    _routines.emplace(state.id, state);
    std::uint64_t id = state.id;
    Resume(id);
    // The routine may already have finished here; Stop ignores an id that is no longer in the map.
    return RoutineHandle{id};
}

void Scheduler::Resume(std::uint64_t routineId) {
    auto it = _routines.find(routineId);
    if (it == _routines.end()) return;
    Routine::Handle h = it->second.handle;
    // While this is set, Stop and StopAll only leave a request: a coroutine may be destroyed only
    // while it is suspended.
    it->second.running = true;
    h.resume();
    // Resuming may have started other routines and rehashed the map.
    it = _routines.find(routineId);
    it->second.running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::Error("a routine stopped with an error: {}", e.what());
        } catch (...) {
            Log::Error("a routine stopped with an unknown error");
        }
    }
    // A stop requested during the run is carried out here, now that the coroutine has suspended or
    // ended.
    if (h.done() || it->second.stopRequested || h.promise().error) Finish(routineId);
}

// The id must be in the map and its coroutine suspended; destroy frees the frame along with the
// locals it holds.
void Scheduler::Finish(std::uint64_t routineId) {
    auto it = _routines.find(routineId);
    it->second.handle.destroy();
    _routines.erase(it);
    DropRoutineTimers(routineId);
}

void Scheduler::DropRoutineTimers(std::uint64_t routineId) {
    std::erase_if(_timers, [&](const Timer& t) { return t.callIndex < 0 && t.routineId == routineId; });
    for (Timer& t : _due)
        if (t.callIndex < 0 && t.routineId == routineId) t.owner = nullptr;
}

void Scheduler::Stop(RoutineHandle handle) {
    auto it = _routines.find(handle.id);
    if (it == _routines.end()) return;
    if (it->second.running) {
        it->second.stopRequested = true;
        return;
    }
    Finish(handle.id);
}

void Scheduler::StopAll(const Component& owner) {
    // The ids are collected first because Finish erases from the map, which must not happen while
    // it is being iterated.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, r] : _routines)
        if (r.owner == &owner) ids.push_back(id);
    // Newest first, as they always went.
    std::sort(ids.rbegin(), ids.rend());
    for (std::uint64_t id : ids) {
        auto it = _routines.find(id);
        if (it == _routines.end()) continue;
        if (it->second.running)
            it->second.stopRequested = true;
        else
            Finish(id);
    }
}

void Scheduler::WaitScaled(Routine::Handle h, float seconds) {
    auto it = _routines.find(h.promise().id);
    if (it == _routines.end()) return;
    const RoutineState& r = it->second;
    Timer t;
    t.due = Time::timeAsDouble() + seconds;
    // Even a wait of 0 seconds gives up the rest of the frame: one begun in frame 100 resumes in
    // frame 101 at the earliest.
    t.notBeforeFrame = Time::frameCount() + 1;
    t.owner = r.owner;
    t.slot = r.owner->Slot();
    t.generation = r.owner->Generation();
    t.routineId = r.id;
    AddTimer(t);
}

void Scheduler::WaitUnscaled(Routine::Handle h, float seconds) {
    WaitScaled(h, 0.0f);
    Timer& t = _timers.back();
    t.unscaled = true;
    t.due = Time::unscaledTimeAsDouble() + seconds;
}

// The order of the tests matters: a null owner means cancelled, and the pointer may be followed
// only after slot and generation show that the component still lives.
bool Scheduler::OwnerRuns(const Timer& t) const {
    // A rival removed at the level's end by an earlier timer of this pass
    // must not have its own score timer run after it.
    return t.owner && Object::IsAlive(t.slot, t.generation) && !t.owner->gameObject().IsDestroyed();
}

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
            // The last timer fills the gap, so i stays where it is and that timer is tested next.
            _timers[i] = _timers.back();
            _timers.pop_back();
        } else {
            ++i;
        }
    }
    std::sort(_due.begin(), _due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    // Timers added by what runs here go to _timers and wait for the next pass, so a call that
    // schedules itself again with no delay cannot loop forever.
    for (std::size_t i = 0; i < _due.size(); ++i) {
        Timer t = _due[i];
        if (!OwnerRuns(t)) continue;
        if (t.callIndex >= 0)
            const_cast<Component*>(t.owner)->RunNamedCall(t.callIndex);
        else
            Resume(t.routineId);
    }
    _due.clear();
}

// The id counters go on from where they were, so an old handle cannot match a routine started
// later.
void Scheduler::Clear() {
    _timers.clear();
    _due.clear();
    // Oldest first, as they always went.
    std::vector<std::uint64_t> ids;
    for (const auto& entry : _routines) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    for (std::uint64_t id : ids) _routines.at(id).handle.destroy();
    _routines.clear();
}

}  // namespace brigade
