#include "app/GameStart.h"

#include <fmt/format.h>

#include "content/GameScene.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"

namespace brigade {

std::optional<int> StartGame(Engine& engine) {
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);

    // The game flow controller has the level built while the scene is made.
    const LevelsController* levels = LevelsController::Instance.get();
    if (!levels || !levels->CurrentLevelSettings()) {
        fmt::print(stderr, "the game scene did not start a level\n");
        return std::nullopt;
    }
    return levels->CurrentLevelSettings()->levelTime;
}

}  // namespace brigade
