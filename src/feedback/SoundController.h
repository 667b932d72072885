#pragma once
#include "feedback/GameSound.h"

namespace brigade {

// The game's one door to the audio service: plays its sounds at their mix
// volumes and obeys the Sound and Music settings, read at every call so a
// switch in the settings panel holds from the next sound on. Stateless,
// like HapticsController; what must follow the game frame by frame (the
// loops, the music) is the Soundscape's.
class SoundController {
public:
    // Settings keys: 0 silences the effects / the music.
    static constexpr const char* SOUND_ENABLED_TAG = "soundEnabled";
    static constexpr const char* MUSIC_ENABLED_TAG = "musicEnabled";
    static bool SoundEnabled();
    static bool MusicEnabled();
    // Effects can be heard: sound is on and the service has a device.
    static bool EffectsAudible();

    // Chains from this many members up all pop at the highest pitch.
    static constexpr int RECRUIT_PITCH_STEPS = 8;
    static constexpr int MEMBERS_PER_PITCH_STEP = 4;

    static void Play(GameSound sound);
    // A recruit joining a chain that now has `members` members.
    static void PlayRecruit(int members);
    // `level` from 0 (stopped) to 1 (the loop's full mix volume).
    static void SetLoop(GameSound loop, float level);
    static void SetMusic(GameSound music, float level);
    static void StopMusic();
    static void StopEffects();
};

}  // namespace brigade
