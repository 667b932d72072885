#pragma once
#include <chrono>

namespace brigade {

// Holds the window's presents to the display's rate: each drawn frame waits
// for the next of a fixed schedule of deadlines one period apart and is
// presented then, so the presents are as even as the schedule however much
// the frames' work varies. A late wake-up or a slow frame only shortens the
// next wait, instead of pushing every later frame back as sleeping for a
// period from each frame's start does; a frame more than a whole period
// late starts the schedule again. Where presenting itself waits for the
// display (working vsync), the display paces and the schedule follows it.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double periodSeconds);

    // Before a present, given how long the last one took: waits for the
    // next deadline.
    void WaitToPresent(Clock::duration lastPresenting);

private:
    Clock::duration _period;
    Clock::time_point _next{};
};

}  // namespace brigade
