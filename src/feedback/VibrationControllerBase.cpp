/*
 * Forwards each vibration request to the vibration service unless the haptics setting is off at
 * that moment. The service is initialised in OnStart, not when the instance is published in
 * OnCreated, so requests belong after OnStart.
 */
#include "feedback/VibrationControllerBase.h"

#include "feedback/HapticsController.h"
#include "platform/services/Services.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace brigade {

namespace {
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
// On Apple systems TARGET_OS_IPHONE is defined even for a Mac, as 0, so its value is tested as
// well as its presence.
constexpr bool MOBILE_PLATFORM = true;
#else
constexpr bool MOBILE_PLATFORM = false;
#endif
constexpr int PLAY_ONCE = -1;
}  // namespace

void VibrationControllerBase::OnCreated() { instance = this; }

void VibrationControllerBase::OnStart() { Services::Vibration().Init(); }

void VibrationControllerBase::VibrateDeafault() {
    // The constant comes first, so off mobile platforms the setting is not even read.
    if (MOBILE_PLATFORM && HapticsController::HapticsEnabled()) Services::Vibration().VibrateDefault();
}

void VibrationControllerBase::PopVibration() {
    if (HapticsController::HapticsEnabled()) Services::Vibration().VibratePop();
}

void VibrationControllerBase::PeekVibration() {
    if (HapticsController::HapticsEnabled()) Services::Vibration().VibratePeek();
}

void VibrationControllerBase::NopeVibration() {
    if (HapticsController::HapticsEnabled()) Services::Vibration().VibrateNope();
}

void VibrationControllerBase::AndroidCustomVibrationDuration(std::int64_t millisecconds) {
    if (HapticsController::HapticsEnabled()) Services::Vibration().Vibrate(millisecconds);
}

void VibrationControllerBase::AndroidCustomVibrationPattern(std::span<const std::int64_t> pattern) {
    if (HapticsController::HapticsEnabled()) Services::Vibration().VibratePattern(pattern, PLAY_ONCE);
}

}  // namespace brigade
