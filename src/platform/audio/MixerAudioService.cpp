/*
 * Plays effects, named loops and one music track through SDL_mixer. Effects and loops share the
 * mixer's channels and the chunk cache filled by Chunk(), while music has its own stream and
 * volume. The constructor sets _open only once both SDL audio and the mixer are up, and the
 * playing methods return early without it.
 */
#include "platform/audio/MixerAudioService.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace brigade {

namespace {
// Enough for two loops, a burst of pops and a sting over them.
constexpr int CHANNELS = 16;

// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped first.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

void MixerAudioService::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void MixerAudioService::MusicFree::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

MixerAudioService::MixerAudioService() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no sound: {}", SDL_GetError());
        return;
    }
    // A short buffer keeps taps and pops on the frame that made them.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("no sound: {}", Mix_GetError());
        // Undoes the SDL_InitSubSystem above, because the destructor returns early when _open is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(CHANNELS);
    _open = true;
}

MixerAudioService::~MixerAudioService() {
    if (!_open) return;
    // Channel -1 means all channels. Playback stops before the chunks and music it reads from are
    // freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // The mixer must still be open while its sounds are freed.
    _music.reset();
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns a pointer the cache keeps owning; it stays valid until the destructor clears the map.
Mix_Chunk* MixerAudioService::Chunk(std::string_view sound) {
    if (auto it = _chunks.find(sound); it != _chunks.end()) return it->second.get();
    Mix_Chunk* chunk = nullptr;
    std::string error;
    if (auto file = Resources::Resolve("Sounds/" + std::string(sound) + ".wav", &error)) {
        chunk = Mix_LoadWAV(file->c_str());
        if (!chunk) Log::Warning("sound {}: {}", file->string(), Mix_GetError());
    } else {
        Log::Warning("sound {}: {}", sound, error);
    }
    // A sound that failed is remembered as null, so it is reported once.
    _chunks.emplace(std::string(sound), std::unique_ptr<Mix_Chunk, ChunkFree>(chunk));
    return chunk;
}

void MixerAudioService::PlayEffect(std::string_view sound, float volume) {
    if (!_open || volume <= 0) return;
    Mix_Chunk* chunk = Chunk(sound);
    if (!chunk) return;
    // Channel -1 asks for the first free one, and the result is -1 when all are busy.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // Set on every play because a channel keeps the volume of whatever it played before.
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

// Safe to call repeatedly with a changing volume: a loop already playing is only adjusted, not
// restarted. A volume of zero or less halts it and frees its channel, so raising it later starts
// the sound from the beginning.
void MixerAudioService::SetLoop(std::string_view sound, float volume) {
    if (!_open) return;
    auto it = _loops.find(sound);
    if (volume <= 0) {
        if (it != _loops.end()) {
            Mix_HaltChannel(it->second);
            _loops.erase(it);
        }
        return;
    }
    if (it != _loops.end() && Mix_Playing(it->second)) {
        Mix_Volume(it->second, MixerVolume(volume));
        return;
    }
    Mix_Chunk* chunk = Chunk(sound);
    if (!chunk) return;
    // The last argument of -1 repeats without end, so the channel stays taken until it is halted.
    const int channel = Mix_PlayChannel(-1, chunk, -1);
    if (channel < 0) return;
    Mix_Volume(channel, MixerVolume(volume));
    // Recorded only once a channel was found; a loop that got none is tried again on the next
    // call.
    _loops[std::string(sound)] = channel;
}

void MixerAudioService::PlayMusic(std::string_view music, float volume) {
    if (!_open) return;
    if (music.empty() || volume <= 0) {
        Mix_HaltMusic();
        _musicName.clear();
        return;
    }
    // Asking for the track already playing only changes its volume. The second test restarts a
    // track that has stopped, and retries one that failed to load or play.
    if (music != _musicName || !Mix_PlayingMusic()) {
        Mix_HaltMusic();
        // The old track is halted before it is freed. The new one must stay in _music while it
        // plays, since the mixer streams from it.
        _music.reset();
        _musicName = music;
        std::string error;
        auto file = Resources::Resolve("Sounds/" + _musicName + ".wav", &error);
        if (!file) {
            Log::Warning("music {}: {}", music, error);
            return;
        }
        _music.reset(Mix_LoadMUS(file->c_str()));
        if (!_music || Mix_PlayMusic(_music.get(), -1) != 0) {
            Log::Warning("music {}: {}", file->string(), Mix_GetError());
            return;
        }
    }
    Mix_VolumeMusic(MixerVolume(volume));
}

void MixerAudioService::StopEffects() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    // The halt above stopped the loops too, so their channel numbers must be forgotten before
    // effects reuse those channels. Music is unaffected.
    _loops.clear();
}

}  // namespace brigade
