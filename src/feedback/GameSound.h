#pragma once

namespace brigade {

// Every sound of the game: one-shot effects, the two effect loops and the
// two music loops. Each is a file of resources/Sounds, made by
// scripts/make-sounds.py.
enum class GameSound {
    Recruit,  // one of eight pops, higher for a longer chain
    FireOut,  // a hiss and a chime
    Rescue,
    RivalKnockedOut,
    LeaderKnockedOut,
    KeyPickedUp,
    ChestOpen,
    ChestPrize,
    Tick,  // each of the last ten seconds
    LevelEndSting,
    GameOverSting,
    ButtonTap,
    WaterLoop,  // while the player's jet plays on a fire
    FireLoop,   // the nearest burning building crackling
    PlayMusic,
    MenuMusic,
};

// The sound's file name in resources/Sounds, without ".wav". For Recruit,
// the lowest pop.
const char* GameSoundFile(GameSound sound);

}  // namespace brigade
