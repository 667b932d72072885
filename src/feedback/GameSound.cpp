/*
 * Translates a GameSound into its file name through a plain switch, without any state.
 */
#include "feedback/GameSound.h"

namespace brigade {

const char* GameSoundFile(GameSound sound) {
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // sound that has no name yet.
    switch (sound) {
        case GameSound::Recruit: return "Pop0";
        case GameSound::FireOut: return "FireOut";
        case GameSound::Rescue: return "Rescue";
        case GameSound::RivalKnockedOut: return "RivalDown";
        case GameSound::LeaderKnockedOut: return "LeaderDown";
        case GameSound::KeyPickedUp: return "Key";
        case GameSound::ChestOpen: return "ChestOpen";
        case GameSound::ChestPrize: return "Prize";
        case GameSound::Tick: return "Tick";
        case GameSound::LevelEndSting: return "LevelEnd";
        case GameSound::GameOverSting: return "GameOver";
        case GameSound::ButtonTap: return "Tap";
        case GameSound::WaterLoop: return "WaterLoop";
        case GameSound::FireLoop: return "FireLoop";
        case GameSound::PlayMusic: return "MusicPlay";
        case GameSound::MenuMusic: return "MusicMenu";
    }
    // Reached only by a value that matches no case, such as a number cast to GameSound. Like the
    // names above it is a string literal, so callers may keep the pointer and must not free it.
    return "";
}

}  // namespace brigade
