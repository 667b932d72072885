/*
 * Destroys the coroutine frames that routines still own and hands suspended ones to the current
 * scheduler with their waiting time.
 */
#include "platform/core/Routine.h"

#include "platform/core/Scheduler.h"

namespace brigade {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame already held would leak if its handle were simply overwritten.
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const { Scheduler::Current().WaitScaled(h, seconds); }
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const { Scheduler::Current().WaitUnscaled(h, seconds); }
void NextFrame::await_suspend(Routine::Handle h) const { Scheduler::Current().WaitScaled(h, 0.0f); }

}  // namespace brigade
