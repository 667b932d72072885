#include "flow/GameController.h"

#include "feedback/AppEventsManager.h"
#include "feedback/HapticsController.h"
#include "feedback/SoundController.h"
#include "flow/EventController.h"
#include "flow/GameData.h"
#include "flow/LevelsController.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/storage/Settings.h"
#include "ui/EffectsController.h"
#include "ui/MenuController.h"
#include "ui/UIController.h"

namespace brigade {

std::unique_ptr<HapticsController> GameController::_vibroController;

namespace {
// Analytics numbers levels from 1.
int LevelNumber() { return LevelsController::CurrentLevel() + 1; }

AppEventsManager* ReadyAnalytics() {
    AppEventsManager* analytics = AppEventsManager::instance.get();
    return analytics && analytics->Initialized() ? analytics : nullptr;
}
}  // namespace

void GameController::OnCreated() {
    instance = this;
    if (!_vibroController) _vibroController = std::make_unique<HapticsController>();
    GameData::SetScore(0);
    GameData::SetFireBoost(false);
    GameData::SetFireCount(0);
    GameData::SetKills(0);
    GameData::SetPlayerFireCompleteCount(0);
    // The template's components are created inside this call.
    if (LevelsController::Instance)
        LevelsController::Instance->LoadLevel();
    else
        Log::Error("{}: the scene has no level controller, so no level is built", gameObject().name());
}

void GameController::OnStart() {
    if (AppEventsManager* analytics = ReadyAnalytics()) analytics->LogLevelStart(LevelNumber());
    const bool showTutor = !Settings::HasKey(SHOW_TUTOR_TAG) || Settings::GetInt(SHOW_TUTOR_TAG) == 1;
    if (uiController) uiController->ShowTutorPanel(showTutor);
    _gamePaused = showTutor;
    _timerRoutine = StartRoutine(TimerRoutine());
}

Routine GameController::TimerRoutine() {
    const auto* settings = LevelsController::Instance ? &LevelsController::Instance->CurrentLevelSettings() : nullptr;
    const bool authored = settings && *settings;
    // A level without settings still ends, so the player is never held in it.
    if (!authored)
        Log::Error("{}: the level has no settings, so it ends after the fallback {} seconds", gameObject().name(),
                   LevelSetting::FALLBACK_LEVEL_TIME);
    const int levelTime = authored ? (*settings)->levelTime : LevelSetting::FALLBACK_LEVEL_TIME;
    if (uiController) uiController->ShowTime(levelTime - _currentTime);
    // Each second ends on the countdown's own beat, counted from its start
    // rather than from the frame that ended the second before, so that the
    // part of a frame every wait overshoots never adds up into a slow clock.
    double beat = Time::timeAsDouble();
    for (;;) {
        if (_currentTime >= levelTime) {
            LevelEnd();
            co_return;
        }
        beat += 1.0;
        co_await WaitForSeconds(static_cast<float>(beat - Time::timeAsDouble()));
        // A second that ends while the tutorial holds the game is not counted.
        if (!_gamePaused) {
            ++_currentTime;
            if (uiController) uiController->ShowTime(levelTime - _currentTime);
            if (const int left = levelTime - _currentTime; left > 0 && left <= LAST_SECONDS_TICKED)
                SoundController::Play(GameSound::Tick);
        }
    }
}

void GameController::HideTutorByStartMove() {
    if (!_gamePaused) return;
    Settings::SetInt(SHOW_TUTOR_TAG, 0);
    if (uiController) uiController->ShowTutorPanel(false);
    _gamePaused = false;
}

void GameController::AddKills(int value) {
    GameData::SetKills(Mathf::SaturatingAdd(GameData::Kills(), value));
    if (uiController) uiController->ShowKills(GameData::Kills());
}

void GameController::AddScore(int value) { GameData::SetScore(value); }

void GameController::AddFireCount() {
    GameData::SetPlayerFireCompleteCount(GameData::PlayerFireCompleteCount() + 1);
    if (uiController) uiController->ShowFireComplete(GameData::PlayerFireCompleteCount());
}

void GameController::ShowEnemyKill(const std::string& name, const Color& color) {
    if (uiController) uiController->ShowKillEnemyBanner(name, color);
}

void GameController::StopLevel(MenuTypes menu, float menuDelay) {
    StopRoutine(_timerRoutine);
    EventController::LevelEnd_Call();
    if (MenuController::instance) MenuController::instance->ShowMenuWithDelay(menu, menuDelay);
    if (EffectsController::instance) EffectsController::instance->ShowConfetti();
}

void GameController::LevelEnd() {
    StopLevel(MenuTypes::LevelEnd, LEVEL_END_MENU_DELAY);
    _vibroController->Vibrate(HapticKind::Failure);
    SoundController::Play(GameSound::LevelEndSting);
    if (AppEventsManager* analytics = ReadyAnalytics()) analytics->LogLevelComplete(LevelNumber());
}

void GameController::GameOver() {
    // No haptic: the hit that knocked the leader out has played one.
    StopLevel(MenuTypes::GameOver, GAME_OVER_MENU_DELAY);
    SoundController::Play(GameSound::GameOverSting);
    if (AppEventsManager* analytics = ReadyAnalytics()) analytics->LogLevelLose(LevelNumber());
}

}  // namespace brigade
