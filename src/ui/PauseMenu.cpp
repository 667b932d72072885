/*
 * Stops and restarts the game clock around two panels that are never shown together. Pause saves
 * the running time scale before setting it to zero, and _paused tells Resume and OnDestroyed
 * whether that saved scale is theirs to put back. OnFrame separately hides the pause button while
 * a level menu is open.
 */
#include "ui/PauseMenu.h"

#include "flow/LevelsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ui/MenuController.h"

namespace brigade {

void PauseMenu::OnCreated() { instance = this; }

void PauseMenu::OnFrame() {
    const bool levelOver = MenuController::instance && MenuController::instance->currentMenu;
    if (pauseButton && pauseButton->activeSelf() == levelOver) pauseButton->SetActive(!levelOver);
}

void PauseMenu::OnDestroyed() {
    if (_paused) Time::SetTimeScale(_timeScaleBefore);
}

void PauseMenu::Show(GameObject* panel) {
    if (menuPanel) menuPanel->SetActive(panel == menuPanel);
    if (settingsPanel) settingsPanel->SetActive(panel == settingsPanel);
}

void PauseMenu::Pause() {
    // A second Pause would save the zero scale, and Resume would then leave the clock stopped.
    if (_paused || (MenuController::instance && MenuController::instance->currentMenu)) return;
    _paused = true;
    _timeScaleBefore = Time::timeScale();
    Time::SetTimeScale(0);
    Show(menuPanel);
}

void PauseMenu::Resume() {
    if (!_paused) return;
    _paused = false;
    Time::SetTimeScale(_timeScaleBefore);
    // Null equals neither panel, so both are hidden.
    Show(nullptr);
}

void PauseMenu::Toggle() {
    if (_paused)
        Resume();
    else
        Pause();
}

void PauseMenu::RestartLevel() {
    Resume();
    if (LevelsController::Instance) LevelsController::Instance->RestartLevel();
}

void PauseMenu::OpenSettings() {
    if (_paused) Show(settingsPanel);
}

void PauseMenu::CloseSettings() {
    if (_paused) Show(menuPanel);
}

}  // namespace brigade
