#pragma once
#include "platform/services/HapticsService.h"

namespace brigade {

// A desktop has no haptics engine: it reports haptics as unsupported, so the
// game takes the plain-vibration path, and writes each call to the debug log.
class DesktopHapticsService : public HapticsService {
public:
    void SetHapticsActive(bool active) override;
    void StopAllHaptics() override;
    bool IsSupported() const override { return false; }
    void PlainVibration() override;
    void PlayHaptic(HapticKind kind) override;
};

}  // namespace brigade
