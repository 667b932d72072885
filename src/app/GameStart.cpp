#include "app/GameStart.h"

#include <fmt/format.h>

#include "content/GameScene.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"

namespace brigade {

std::optional<int> StartGame(Engine& engine) {
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);

    // Until the game flow controller exists, the program starts the level itself.
    if (!LevelsController::Instance) {
        fmt::print(stderr, "the game scene has no level controller\n");
        return std::nullopt;
    }
    LevelsController& levels = *LevelsController::Instance;
    levels.LoadLevel();
    return levels.CurrentLevelSettings() ? levels.CurrentLevelSettings()->levelTime : 0;
}

}  // namespace brigade
