#pragma once
#include <cstdint>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

// Plain vibrations of the device's vibration service, for authored controls
// to call (the game itself calls none of them). Like every haptic they obey
// the HapticsController setting.
class VibrationControllerBase : public Component {
public:
    static inline Ref<VibrationControllerBase> instance;

    void OnCreated() override;
    void OnStart() override;

    // Only phones have a default vibration; elsewhere this does nothing.
    void VibrateDeafault();
    void PopVibration();
    void PeekVibration();
    void NopeVibration();
    void AndroidCustomVibrationDuration(std::int64_t millisecconds);
    // Plays the pattern once.
    void AndroidCustomVibrationPattern(std::span<const std::int64_t> pattern);
};

}  // namespace brigade
