#pragma once
#include "platform/services/AudioService.h"

namespace brigade {

// The headless run's sound: nothing is played, and no sound device is
// needed. Calls go to the debug log.
class SilentAudioService : public AudioService {
public:
    void PlayEffect(std::string_view sound, float volume) override;
    void SetLoop(std::string_view sound, float volume) override;
    void PlayMusic(std::string_view music, float volume) override;
    void StopEffects() override;
    bool Audible() const override { return false; }
};

}  // namespace brigade
