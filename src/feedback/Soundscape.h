#pragma once
#include "feedback/GameSound.h"
#include "platform/core/Component.h"

namespace brigade {

// The sound that follows the game frame by frame rather than answering one
// moment: a pop for each recruit of the player's chain, the jet's loop while
// the player's water plays on a fire, the crackle of the nearest burning
// building (louder the nearer), the music (play, or the menus' loop under a
// menu or the pause, quieter under the level-end menu) and the tap of every
// button. Each frame it works out what should sound and tells the audio
// service only what changed, so switching Sound or Music off holds from the
// next frame. It reads the game and never writes it, and draws no random
// numbers: seeded games play the same with sound or without.
class Soundscape : public Component {
public:
    // The crackle is full within NEAR of the leader and silent beyond FAR.
    static constexpr float FIRE_NEAR = 6;
    static constexpr float FIRE_FAR = 40;
    // Loop levels move in steps this size, so a walk is not a stream of calls.
    static constexpr float LEVEL_STEP = 0.05f;
    static constexpr float LEVEL_END_MUSIC = 0.5f;

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    struct Loop {
        GameSound sound;
        float level = -1;  // -1: nothing said yet
    };
    void OnButtonPressed();
    void Set(Loop& loop, float level);
    void UpdateMusic();
    float FireLevel() const;

    Loop _water{GameSound::WaterLoop};
    Loop _fire{GameSound::FireLoop};
    int _members = 0;
    bool _soundOn = true;
    bool _musicOn = true;
    GameSound _music = GameSound::PlayMusic;
    float _musicLevel = -1;
};

}  // namespace brigade
