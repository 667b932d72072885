/*
 * Writes each sound request to the debug log with its volume to two decimals, so 0.4 appears as
 * 0.40. It doesn't track which loops or music would be playing.
 */
#include "platform/services/SilentAudioService.h"

#include "platform/core/Log.h"

namespace brigade {

void SilentAudioService::PlayEffect(std::string_view sound, float volume) {
    Log::Debug("audio: effect {} {:.2f}", sound, volume);
}

void SilentAudioService::SetLoop(std::string_view sound, float volume) {
    Log::Debug("audio: loop {} {:.2f}", sound, volume);
}

void SilentAudioService::PlayMusic(std::string_view music, float volume) {
    Log::Debug("audio: music {} {:.2f}", music, volume);
}

void SilentAudioService::StopEffects() { Log::Debug("audio: stop effects"); }

}  // namespace brigade
