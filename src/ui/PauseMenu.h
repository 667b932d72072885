#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class GameObject;

// The pause: the HUD's pause button, Esc and a window that loses the focus
// stop the game's clock (time scale 0, so no physics step, wait or tween of
// game time moves) and show the pause menu over everything, with Resume,
// Restart level and Settings. The level-end and game-over menus have their
// own buttons: once one shows there is nothing to pause. The clock's scale
// from before the pause comes back on Resume, and also when the scene is
// left while paused, so a restart never starts a level frozen.
class PauseMenu : public Component {
public:
    static inline Ref<PauseMenu> instance;

    // Authored: the panel with the three buttons and the settings panel,
    // children of this object, both built inactive: they show only paused.
    GameObject* menuPanel = nullptr;
    GameObject* settingsPanel = nullptr;
    // Authored: the HUD's pause button, hidden under the level-end and
    // game-over menus.
    GameObject* pauseButton = nullptr;

    bool Paused() const { return _paused; }
    void Pause();
    void Resume();
    void Toggle();
    void RestartLevel();
    void OpenSettings();
    // Back from the settings to the pause menu.
    void CloseSettings();

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Show(GameObject* panel);

    bool _paused = false;
    float _timeScaleBefore = 1;
};

}  // namespace brigade
