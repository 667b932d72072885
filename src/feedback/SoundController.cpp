/*
 * Turns game sounds into audio service calls, scaling each by one mix table. With sound off,
 * one-shot effects are dropped, but a loop is still sent on at zero volume and music that is off
 * becomes a stop, since either may already be playing.
 */
#include "feedback/SoundController.h"

#include <algorithm>
#include <string>

#include "platform/services/Services.h"
#include "platform/storage/Settings.h"

namespace brigade {

namespace {
// The mix: stings and the fire-out chime stand out, taps and ticks stay
// under the music, loops sit under everything.
float MixVolume(GameSound sound) {
    switch (sound) {
        case GameSound::ButtonTap:
        case GameSound::Tick: return 0.5f;
        case GameSound::Recruit: return 0.6f;
        case GameSound::WaterLoop: return 0.35f;
        case GameSound::FireLoop: return 0.5f;
        case GameSound::PlayMusic:
        case GameSound::MenuMusic: return 0.5f;
        default: return 0.8f;
    }
}
}  // namespace

bool SoundController::SoundEnabled() { return Settings::GetInt(SOUND_ENABLED_TAG, 1) != 0; }
bool SoundController::MusicEnabled() { return Settings::GetInt(MUSIC_ENABLED_TAG, 1) != 0; }
bool SoundController::EffectsAudible() { return SoundEnabled() && Services::Audio().Audible(); }

void SoundController::Play(GameSound sound) {
    if (SoundEnabled()) Services::Audio().PlayEffect(GameSoundFile(sound), MixVolume(sound));
}

void SoundController::PlayRecruit(int members) {
    if (!SoundEnabled()) return;
    // Five members give (5 - 1) / 4 = 1, so Pop1; from 29 members up the step stays at 7. The
    // clamp also holds a count of zero or less at Pop0.
    const int step = std::clamp((members - 1) / MEMBERS_PER_PITCH_STEP, 0, RECRUIT_PITCH_STEPS - 1);
    Services::Audio().PlayEffect("Pop" + std::to_string(step), MixVolume(GameSound::Recruit));
}

void SoundController::SetLoop(GameSound loop, float level) {
    // The level is clamped before the mix is applied, so no caller can exceed the mix volume: a
    // fire loop at level 0.5 plays at 0.5 * 0.5 = 0.25.
    const float volume = SoundEnabled() ? std::clamp(level, 0.0f, 1.0f) * MixVolume(loop) : 0.0f;
    Services::Audio().SetLoop(GameSoundFile(loop), volume);
}

void SoundController::SetMusic(GameSound music, float level) {
    if (!MusicEnabled()) {
        StopMusic();
        return;
    }
    Services::Audio().PlayMusic(GameSoundFile(music), std::clamp(level, 0.0f, 1.0f) * MixVolume(music));
}

void SoundController::StopMusic() { Services::Audio().PlayMusic("", 0); }

void SoundController::StopEffects() { Services::Audio().StopEffects(); }

}  // namespace brigade
