#include "feedback/Soundscape.h"

#include <algorithm>
#include <cmath>

#include "feedback/SoundController.h"
#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"
#include "ui/PauseMenu.h"
#include "ui/RadialBarController.h"

namespace brigade {

void Soundscape::OnCreated() { Button::anyPressed.Subscribe(this, &Soundscape::OnButtonPressed); }

void Soundscape::OnDestroyed() {
    Button::anyPressed.Unsubscribe(this, &Soundscape::OnButtonPressed);
    // The next level's soundscape starts its loops afresh; the music plays on.
    Set(_water, 0);
    Set(_fire, 0);
}

void Soundscape::OnButtonPressed() { SoundController::Play(GameSound::ButtonTap); }

void Soundscape::Set(Loop& loop, float level) {
    level = std::round(level / LEVEL_STEP) * LEVEL_STEP;
    if (level == loop.level) return;
    loop.level = level;
    SoundController::SetLoop(loop.sound, level);
}

float Soundscape::FireLevel() const {
    const PlayerController* player = PlayerController::instance.get();
    const CityFirestController* fires = CityFirestController::instance.get();
    if (!player || !fires) return 0;
    const Vector3 from = player->transform().position();
    float nearest = FIRE_FAR;
    fires->ForEachBuildingOnFire([&](const BuildingFireController& building) {
        nearest = std::min(nearest, Vector3::Distance(from, building.transform().position()));
    });
    return std::clamp((FIRE_FAR - nearest) / (FIRE_FAR - FIRE_NEAR), 0.0f, 1.0f);
}

void Soundscape::UpdateMusic() {
    const bool musicOn = SoundController::MusicEnabled();
    GameSound music = GameSound::PlayMusic;
    float level = 1;
    const Menu* menu = MenuController::instance ? MenuController::instance->currentMenu.get() : nullptr;
    if (menu) {
        music = GameSound::MenuMusic;
        // Under the level-end menu the stings, the coins and the chests come first.
        if (menu->menuType == MenuTypes::LevelEnd) level = LEVEL_END_MUSIC;
    } else if (PauseMenu::instance && PauseMenu::instance->Paused()) {
        music = GameSound::MenuMusic;
    }
    if (musicOn == _musicOn && music == _music && level == _musicLevel) return;
    _musicOn = musicOn;
    _music = music;
    _musicLevel = level;
    SoundController::SetMusic(music, level);
}

void Soundscape::OnFrame() {
    const bool soundOn = SoundController::SoundEnabled();
    if (soundOn != _soundOn) {
        _soundOn = soundOn;
        // Loops and effects already playing stop at once; the loops start
        // again below, at their level, when sound comes back.
        if (!soundOn) SoundController::StopEffects();
        _water.level = _fire.level = -1;
    }
    UpdateMusic();

    const PlayerController* player = PlayerController::instance.get();
    const int members = player ? player->MembersCount() : 0;
    if (members > _members) SoundController::PlayRecruit(members);
    _members = members;

    // A paused game or a finished level has no jet and no fire to hear.
    const bool playing = !(PauseMenu::instance && PauseMenu::instance->Paused()) &&
                         !(MenuController::instance && MenuController::instance->currentMenu);
    const RadialBarController* bar = player ? player->fireHealthBarController : nullptr;
    const bool spraying = bar && bar->radialBarCanvas && bar->radialBarCanvas->gameObject().activeSelf();
    Set(_water, playing && spraying ? 1.0f : 0.0f);
    // The nearest fire is a search over every burning building; with sound
    // off or no device, the crackle is silent whatever it finds.
    Set(_fire, playing && SoundController::EffectsAudible() ? FireLevel() : 0.0f);
}

}  // namespace brigade
