/*
 * Reads the setting at each request, so a change holds from the next effect on.
 */
#include "feedback/HapticsController.h"

#include "platform/services/Services.h"
#include "platform/storage/Settings.h"

namespace brigade {

bool HapticsController::HapticsEnabled() { return Settings::GetInt(HAPTICS_ENABLED_TAG, 1) != 0; }

void HapticsController::Vibrate(HapticKind kind) {
    if (!HapticsEnabled()) return;
    HapticsService& haptics = Services::Haptics();
    haptics.SetHapticsActive(true);
    // Done before the support test, so the plain fallback too starts after a stop.
    haptics.StopAllHaptics();
    if (!haptics.IsSupported()) {
        haptics.PlainVibration();
        return;
    }
    haptics.PlayHaptic(kind);
}

}  // namespace brigade
