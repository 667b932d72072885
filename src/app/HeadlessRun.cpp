#include "app/HeadlessRun.h"

#include <fmt/format.h>

#include <cmath>

#include "app/CommandLine.h"
#include "content/GameScene.h"
#include "flow/LevelsController.h"
#include "flow/LevelsData.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace brigade {

int RunHeadless(const CommandLine& options) {
    constexpr float FRAME = 1.0f / 60.0f;
    Engine engine;
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);

    // Until the game flow controller exists, the program starts the level itself.
    if (!LevelsController::Instance) {
        fmt::print(stderr, "the game scene has no level controller\n");
        return 1;
    }
    LevelsController& levels = *LevelsController::Instance;
    levels.LoadLevel();
    const int levelTime = levels.CurrentLevelSettings() ? levels.CurrentLevelSettings()->levelTime : 0;

    int frames = options.frames.value_or(0);
    if (!options.frames) frames = static_cast<int>(std::lround(options.seconds.value_or(static_cast<float>(levelTime)) / FRAME));
    for (int i = 0; i < frames; ++i) engine.Frame(FRAME);

    fmt::print("level {} (template {}), level time {} s; ran {} frames, {:.2f} s of game time, {} objects\n",
               LevelsController::CurrentLevel() + 1, levels.CurrentTemplateNumber(), levelTime, Time::frameCount(),
               Time::time(), engine.scene().objects().size());
    return 0;
}

}  // namespace brigade
