/*
 * Turns each vibration request into a debug log line; nothing is remembered, so no call depends on
 * Init having run first.
 */
#include "platform/services/DesktopVibrationService.h"

#include <fmt/ranges.h>

#include "platform/core/Log.h"

namespace brigade {

void DesktopVibrationService::Init() { Log::Debug("vibration: init"); }

void DesktopVibrationService::VibrateDefault() { Log::Debug("vibration: default"); }

void DesktopVibrationService::VibratePop() { Log::Debug("vibration: pop"); }

void DesktopVibrationService::VibratePeek() { Log::Debug("vibration: peek"); }

void DesktopVibrationService::VibrateNope() { Log::Debug("vibration: nope"); }

void DesktopVibrationService::Vibrate(std::int64_t milliseconds) { Log::Debug("vibration: {} ms", milliseconds); }

void DesktopVibrationService::VibratePattern(std::span<const std::int64_t> pattern, int repeat) {
    // The durations 0, 100, 50 with repeat -1 give "pattern [0, 100, 50] repeat -1"; an empty
    // pattern gives "[]".
    Log::Debug("vibration: pattern [{}] repeat {}", fmt::join(pattern, ", "), repeat);
}

}  // namespace brigade
