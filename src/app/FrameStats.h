#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"

namespace brigade {

// What the program measures of its own frames: the work of each frame (the
// game's frame and, in the window, drawing it), the time from one present
// to the next, and the physics steps it ran. As an engine system it only
// counts steps; it reads and changes nothing of the game.
class FrameStats : public FrameSystem {
public:
    using Clock = std::chrono::steady_clock;

    FrameStats();

    void PhysicsStep(float) override { ++_steps; }

    void FrameWorked(Clock::duration work);
    void Presented(Clock::time_point at);

    // Milliseconds of the last frame's work and of the last present-to-present gap.
    double lastWorkMs() const { return _work.empty() ? 0 : _work.back(); }
    double lastPresentMs() const { return _presents.empty() ? 0 : _presents.back(); }

    // The lines --stats prints at exit: medians, 95th and 99th percentiles
    // and the worst of both, and the steps per second of wall time.
    std::string Report() const;

private:
    Clock::time_point _begin = Clock::now();
    std::vector<double> _work;      // ms per frame
    std::vector<double> _presents;  // ms between presents
    Clock::time_point _lastPresent{};
    long long _steps = 0;
};

}  // namespace brigade
