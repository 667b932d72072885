#pragma once
#include <memory>
#include <string>

#include "flow/MenuTypes.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/UIController.h"

namespace brigade {

class HapticsController;

// Runs one level from start to end: resets the level counters, has the
// level template built, holds the game for the tutorial on the first run,
// counts the level's time down, and ends the level when the time is up or
// the player's leader falls. The player's kills, score and fires reach the
// counters and the HUD only through here.
class GameController : public Component {
public:
    static inline Ref<GameController> instance;

    // Settings key: absent or 1 while the tutorial is still to be shown.
    static constexpr const char* SHOW_TUTOR_TAG = "ShowTutor";
    static constexpr float LEVEL_END_MENU_DELAY = 1.5f;
    // The countdown ticks through its last seconds.
    static constexpr int LAST_SECONDS_TICKED = 10;
    static constexpr float GAME_OVER_MENU_DELAY = 1.0f;

    // Authored.
    Ref<UIController> uiController;

    // True while the tutorial holds the game: characters, rival timers, the
    // countdown and new fires stand still.
    bool GamePaused() const { return _gamePaused; }
    void SetGamePaused(bool value) { _gamePaused = value; }

    void AddKills(int value);
    // The player's new total, not an increment.
    void AddScore(int value);
    void AddFireCount();
    void ShowEnemyKill(const std::string& name, const Color& color);
    // The player steered: the first steering ends the tutorial for good.
    void HideTutorByStartMove();
    void GameOver();
    void LevelEnd();
    Routine TimerRoutine();

    void OnCreated() override;
    void OnStart() override;

private:
    // The end both ways share: the countdown stops, the hub tells everything
    // to stop, the menu opens after `menuDelay` and the confetti flies.
    void StopLevel(MenuTypes menu, float menuDelay);

    int _currentTime = 0;
    RoutineHandle _timerRoutine;
    bool _gamePaused = false;
    // Shared by every level: the haptics objects outlive scene reloads.
    static std::unique_ptr<HapticsController> _vibroController;
};

}  // namespace brigade
