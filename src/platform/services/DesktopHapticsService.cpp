/*
 * Turns each haptics request into a debug log line and keeps no state, so the calls may come in
 * any order and repeat freely.
 */
#include "platform/services/DesktopHapticsService.h"

#include "platform/core/Log.h"

namespace brigade {

void DesktopHapticsService::SetHapticsActive(bool active) { Log::Debug("haptics: {}", active ? "on" : "off"); }

void DesktopHapticsService::StopAllHaptics() { Log::Debug("haptics: stop all"); }

void DesktopHapticsService::PlainVibration() { Log::Debug("haptics: plain vibration"); }

void DesktopHapticsService::PlayHaptic(HapticKind kind) { Log::Debug("haptics: play {}", HapticKindName(kind)); }

}  // namespace brigade
