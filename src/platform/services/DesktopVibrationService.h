#pragma once
#include "platform/services/VibrationService.h"

namespace brigade {

// A desktop has no vibration motor: each call goes to the debug log.
class DesktopVibrationService : public VibrationService {
public:
    void Init() override;
    void VibrateDefault() override;
    void VibratePop() override;
    void VibratePeek() override;
    void VibrateNope() override;
    void Vibrate(std::int64_t milliseconds) override;
    void VibratePattern(std::span<const std::int64_t> pattern, int repeat) override;
};

}  // namespace brigade
