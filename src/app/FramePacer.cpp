#include "app/FramePacer.h"

#include <thread>

namespace brigade {

namespace {
// Sleeping wakes late by up to about a millisecond on a busy machine; the
// last stretch is waited out awake.
constexpr auto AWAKE = std::chrono::microseconds(1500);
}  // namespace

FramePacer::FramePacer(double periodSeconds)
    : _period(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds))) {}

void FramePacer::WaitToPresent(Clock::duration lastPresenting) {
    const Clock::time_point now = Clock::now();
    // The first frame, the display waiting for its refresh, or a frame a
    // whole period late: it is presented now and the schedule starts again.
    if (_next == Clock::time_point{} || lastPresenting > _period / 2 || now > _next + _period) {
        _next = now;
        return;
    }
    _next += _period;
    // A frame a little late is presented at once, and the schedule keeps
    // its phase.
    if (_next - now > AWAKE) std::this_thread::sleep_until(_next - AWAKE);
    while (Clock::now() < _next) std::this_thread::yield();
}

}  // namespace brigade
