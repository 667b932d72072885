#pragma once
#include "platform/services/HapticKind.h"

namespace brigade {

// The device's haptics engine.
class HapticsService {
public:
    virtual ~HapticsService() = default;
    virtual void SetHapticsActive(bool active) = 0;
    // Stops every effect still playing, gamepad rumble included.
    virtual void StopAllHaptics() = 0;
    virtual bool IsSupported() const = 0;
    // The plain vibration, for devices without haptics.
    virtual void PlainVibration() = 0;
    // Plays one effect on its own: no fallback to a plain vibration, no
    // gamepad rumble, on no particular controller.
    virtual void PlayHaptic(HapticKind kind) = 0;
};

}  // namespace brigade
