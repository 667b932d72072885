#pragma once
#include <chrono>

namespace brigade {

// Holds the window's frames to the display's rate: each frame starts on a
// fixed schedule of deadlines one period apart. A late wake-up or a slow
// frame only shortens the next wait, instead of pushing every later frame
// back as sleeping for a period from each frame's start does; a frame more
// than a whole period late starts the schedule again. Where presenting
// itself waits for the display (working vsync), the display paces and the
// schedule follows it.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double periodSeconds);

    // After a present that took `presenting`: waits for the next frame's start.
    void WaitAfterPresent(Clock::duration presenting);

private:
    Clock::duration _period;
    Clock::time_point _next{};
};

}  // namespace brigade
