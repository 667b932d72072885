#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/AudioService.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace brigade {

// Sound on SDL2_mixer, for the desktop game. Sounds load from the resources'
// Sounds folder (WAV) the first time they are asked for and stay loaded.
// Each loop keeps a mixer channel of its own, found by name; one-shot
// effects take any free channel, and an effect that finds none is dropped
// rather than cutting another short. Without a sound device (or with
// SDL_AUDIODRIVER=dummy) it opens what SDL offers; if nothing opens, it
// says so once and stays silent.
class MixerAudioService : public AudioService {
public:
    MixerAudioService();
    ~MixerAudioService() override;
    MixerAudioService(const MixerAudioService&) = delete;
    MixerAudioService& operator=(const MixerAudioService&) = delete;

    // The mixer opened: sounds really play.
    bool open() const { return _open; }

    void PlayEffect(std::string_view sound, float volume) override;
    void SetLoop(std::string_view sound, float volume) override;
    void PlayMusic(std::string_view music, float volume) override;
    void StopEffects() override;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicFree {
        void operator()(Mix_Music* music) const;
    };
    // Null (reported once) when the file is missing or unreadable.
    Mix_Chunk* Chunk(std::string_view sound);

    bool _open = false;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>, std::less<>> _chunks;
    // Loop name -> the channel it plays on.
    std::map<std::string, int, std::less<>> _loops;
    std::unique_ptr<Mix_Music, MusicFree> _music;
    std::string _musicName;
};

}  // namespace brigade
