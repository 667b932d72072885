#pragma once
#include <cstdint>
#include <span>

namespace brigade {

// The device's plain vibration motor.
class VibrationService {
public:
    virtual ~VibrationService() = default;
    virtual void Init() = 0;
    // The platform's default vibration.
    virtual void VibrateDefault() = 0;
    virtual void VibratePop() = 0;
    virtual void VibratePeek() = 0;
    virtual void VibrateNope() = 0;
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    // Durations alternate off, on, off...; repeat is the index to loop back
    // to, or -1 to play the pattern once.
    virtual void VibratePattern(std::span<const std::int64_t> pattern, int repeat) = 0;
};

}  // namespace brigade
