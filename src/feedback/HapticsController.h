#pragma once
#include "platform/services/HapticKind.h"

namespace brigade {

// Plays a named haptic effect through the device's haptics service, or a
// plain vibration where haptics are not supported. Stateless: the classes
// that use one create it on first need and share it in a static field.
class HapticsController {
public:
    // Settings key: 0 turns every haptic and vibration of the game off.
    static constexpr const char* HAPTICS_ENABLED_TAG = "hapticsEnabled";
    static bool HapticsEnabled();

    // Cuts short whatever effect is still playing, then plays this one.
    void Vibrate(HapticKind kind);

    void VibrateSelection() { Vibrate(HapticKind::Selection); }
    void VibrateSuccess() { Vibrate(HapticKind::Success); }
    void VibrateWarning() { Vibrate(HapticKind::Warning); }
    void VibrateFailure() { Vibrate(HapticKind::Failure); }
    void VibrateLightImpact() { Vibrate(HapticKind::LightImpact); }
    void VibrateMediumImpact() { Vibrate(HapticKind::MediumImpact); }
    void VibrateHeavyImpact() { Vibrate(HapticKind::HeavyImpact); }
    void VibrateRigid() { Vibrate(HapticKind::RigidImpact); }
    void VibrateSoft() { Vibrate(HapticKind::SoftImpact); }
};

}  // namespace brigade
