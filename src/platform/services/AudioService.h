#pragma once
#include <string_view>

namespace brigade {

// The device's sound output. A sound is named by its file in the resources'
// Sounds folder without the extension ("Pop3", "MusicPlay"); volumes run
// from 0 to 1. Nothing here may touch the game's random draws or state:
// a run plays the same with sound or without.
class AudioService {
public:
    virtual ~AudioService() = default;
    // One shot of an effect, over whatever else plays.
    virtual void PlayEffect(std::string_view sound, float volume) = 0;
    // A looping effect: starts it at this volume, or changes the volume of
    // the one playing; volume 0 stops it.
    virtual void SetLoop(std::string_view sound, float volume) = 0;
    // The one music loop: switches to `music` if another plays, or changes
    // the volume; an empty name or volume 0 stops the music.
    virtual void PlayMusic(std::string_view music, float volume) = 0;
    // Every effect and loop stops at once (sound switched off, or a level left).
    virtual void StopEffects() = 0;
    // Whether anyone can hear what is played: false for a service without a
    // device, so work that only chooses a volume can be left out.
    virtual bool Audible() const { return true; }
};

}  // namespace brigade
