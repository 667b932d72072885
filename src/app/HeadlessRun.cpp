#include "app/HeadlessRun.h"

#include <fmt/format.h>

#include <cmath>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace brigade {

int RunHeadless(const CommandLine& options) {
    constexpr float FRAME = 1.0f / 60.0f;
    Engine engine;
    const std::optional<int> levelTime = StartGame(engine);
    if (!levelTime) return 1;

    int frames = options.frames.value_or(0);
    if (!options.frames) frames = static_cast<int>(std::lround(options.seconds.value_or(static_cast<float>(*levelTime)) / FRAME));
    for (int i = 0; i < frames; ++i) engine.Frame(FRAME);

    fmt::print("level {} (template {}), level time {} s; ran {} frames, {:.2f} s of game time, {} objects\n",
               LevelsController::CurrentLevel() + 1, LevelsController::Instance ? LevelsController::Instance->CurrentTemplateNumber() : -1,
               *levelTime, Time::frameCount(), Time::time(), engine.scene().objects().size());
    return 0;
}

}  // namespace brigade
