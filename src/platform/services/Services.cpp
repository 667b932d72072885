/*
 * Hands out the process's device services, one slot for each kind. An accessor fills its slot with
 * a default on first use and returns the same object until the slot is replaced or emptied.
 * UseDesktop replaces the whole set at once, and Reset empties it.
 */
#include "platform/services/Services.h"

#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopAttributionService.h"
#include "platform/services/DesktopHapticsService.h"
#include "platform/services/DesktopVibrationService.h"
#include "platform/services/SilentAudioService.h"

namespace brigade {

HapticsService& Services::Haptics() {
    if (!_haptics) _haptics = std::make_unique<DesktopHapticsService>();
    return *_haptics;
}

VibrationService& Services::Vibration() {
    if (!_vibration) _vibration = std::make_unique<DesktopVibrationService>();
    return *_vibration;
}

AnalyticsService& Services::Analytics() {
    // The empty path makes Initialize leave this service uninitialised, so its events are dropped.
    if (!_analytics) _analytics = std::make_unique<DesktopAnalyticsService>(std::filesystem::path());
    return *_analytics;
}

AttributionService& Services::Attribution() {
    if (!_attribution) _attribution = std::make_unique<DesktopAttributionService>();
    return *_attribution;
}

AudioService& Services::Audio() {
    if (!_audio) _audio = std::make_unique<SilentAudioService>();
    return *_audio;
}

// Replacing a service destroys the old one, so references taken earlier from the accessors must
// not be used afterwards.
void Services::UseDesktop(const std::filesystem::path& dataDirectory) {
    _haptics = std::make_unique<DesktopHapticsService>();
    _vibration = std::make_unique<DesktopVibrationService>();
    _analytics = std::make_unique<DesktopAnalyticsService>(dataDirectory);
    _attribution = std::make_unique<DesktopAttributionService>();
    _audio = std::make_unique<SilentAudioService>();
}

// Only empties the slots; the next accessor call builds the default anew, with none of the old
// one's state.
void Services::Reset() {
    _haptics.reset();
    _vibration.reset();
    _analytics.reset();
    _attribution.reset();
    _audio.reset();
}

}  // namespace brigade
