#include "app/HeadlessRun.h"

#include <fmt/format.h>

#include <cmath>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "flow/GameController.h"
#include "flow/GameData.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"

namespace brigade {

int RunHeadless(const CommandLine& options) {
    constexpr float FRAME = 1.0f / 60.0f;
    Engine engine;
    const std::optional<int> levelTime = StartGame(engine);
    if (!levelTime) return 1;

    // By default long enough for the countdown and the level-end menu after it.
    constexpr float MENU_WAIT = 2.0f;
    int frames = options.frames.value_or(0);
    if (!options.frames)
        frames = static_cast<int>(std::lround(options.seconds.value_or(static_cast<float>(*levelTime) + MENU_WAIT) / FRAME));
    for (int i = 0; i < frames; ++i) engine.Frame(FRAME);

    fmt::print("level {} (template {}), level time {} s; ran {} frames, {:.2f} s of game time, {} objects\n",
               LevelsController::CurrentLevel() + 1, LevelsController::Instance ? LevelsController::Instance->CurrentTemplateNumber() : -1,
               *levelTime, Time::frameCount(), Time::time(), engine.scene().objects().size());
    const Menu* menu = MenuController::instance ? MenuController::instance->currentMenu.get() : nullptr;
    const char* result = "still playing";
    if (menu && menu->menuType == MenuTypes::LevelEnd)
        result = "level complete";
    else if (menu && menu->menuType == MenuTypes::GameOver)
        result = "game over";
    else if (GameController::instance && GameController::instance->GamePaused())
        result = "waiting for the first steering to end the tutorial";
    fmt::print("result: {}; score {}, kills {}, fires put out {}\n", result, GameData::Score(), GameData::Kills(),
               GameData::PlayerFireCompleteCount());
    return 0;
}

}  // namespace brigade
