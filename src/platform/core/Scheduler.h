#pragma once
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"

namespace brigade {

class Component;

// Keeps the named delayed calls and the waits of timed routines, and runs the
// ones that are due once per frame, after every component's OnFrame, in
// order of due time, then of scheduling. Nothing of a component runs once
// its object's removal has begun (Destroy was called), even when it was due
// in the same pass.
class Scheduler {
public:
    static Scheduler& Current();

    void ScheduleCall(Component& owner, int callIndex, float delaySeconds);
    // callIndex -1 cancels every call of the owner.
    void CancelCalls(const Component& owner, int callIndex);
    bool IsScheduled(const Component& owner, int callIndex) const;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    int RoutineCount() const { return static_cast<int>(_routines.size()); }

    void WaitScaled(Routine::Handle h, float seconds);
    void WaitUnscaled(Routine::Handle h, float seconds);

    void RunDue();
    // Drops everything: the scene that owned it is gone.
    void Clear();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

private:
    struct Timer {
        double due = 0;
        bool unscaled = false;
        int notBeforeFrame = 0;
        std::uint64_t seq = 0;
        const Component* owner = nullptr;  // null once cancelled
        std::uint32_t slot = 0, generation = 0;
        int callIndex = -1;  // -1: a routine wait
        std::uint64_t routineId = 0;
    };
    struct RoutineState {
        std::uint64_t id = 0;
        Routine::Handle handle;
        const Component* owner = nullptr;
        bool running = false;
        bool stopRequested = false;
    };

    void AddTimer(Timer t);
    void Resume(std::uint64_t routineId);
    void Finish(std::uint64_t routineId);
    void DropRoutineTimers(std::uint64_t routineId);
    // Alive, and its object not on its way out.
    bool OwnerRuns(const Timer& t) const;

    std::vector<Timer> _timers;
    std::vector<Timer> _due;  // scratch, reused every frame
    // By id: a routine's wait ends in constant time however many run.
    // The map's nodes come from a pool that keeps those of finished
    // routines, so starting one in the middle of play (a recruit's hose)
    // allocates nothing once as many have run at the same time before.
    std::pmr::unsynchronized_pool_resource _routineNodes;
    std::pmr::unordered_map<std::uint64_t, RoutineState> _routines{&_routineNodes};
    std::uint64_t _nextSeq = 1;
    std::uint64_t _nextRoutineId = 1;
    Scheduler* _previous = nullptr;
};

}  // namespace brigade
