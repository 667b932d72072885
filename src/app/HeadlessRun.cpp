/*
 * Plays one run from start to printed result with no window. The replay session is prepared before
 * the engine exists, the level is started, the input source is attached, and the frames are then
 * played in one call. The results are read from the finished scene and the game's shared state, so
 * they are printed while the engine is still alive. Failing to prepare, start, attach or write the
 * recording gives exit code 1.
 */
#include "app/HeadlessRun.h"

#include <fmt/format.h>

#include <cmath>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/GameStart.h"
#include "app/ReplaySession.h"
#include "app/StateHash.h"
#include "app/StopSignal.h"
#include "flow/GameController.h"
#include "flow/GameData.h"
#include "flow/LevelsController.h"
#include "platform/core/Drawing.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSource.h"
#include "platform/storage/Settings.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"

namespace brigade {

int RunHeadless(const CommandLine& options) {
    constexpr float FRAME = 1.0f / 60.0f;
    StopSignal::Install();
    std::string error;
    std::optional<ReplaySession> session = ReplaySession::Prepare(options, error);
    if (!session) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    // Said first, before the level's own lines, so nobody mistakes the run for their own play.
    if (options.HeadlessAutopilotByDefault())
        fmt::print("no input given: the autopilot plays the leader (--no-autopilot leaves it alone)\n");
    // Switched off before the engine is made, so it already holds while the level is built.
    Drawing::SetOn(false);
    Engine engine;
    const std::optional<int> levelTime = StartGame(engine);
    if (!levelTime) return 1;
    // Stays null when no autopilot is wanted, and the session is then attached without a live
    // source.
    std::unique_ptr<InputSource> live;
    if (options.autopilot || options.HeadlessAutopilotByDefault()) live = std::make_unique<Autopilot>();
    if (!session->Attach(engine, std::move(live), error)) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }

    // By default long enough for the countdown and the level-end menu after it.
    constexpr float MENU_WAIT = 2.0f;
    // A frame count wins over seconds, and seconds over the level's own time. A 60 s level gives
    // (60 + 2) * 60 = 3720 frames; rounding keeps a float quotient just under a whole number from
    // losing a frame.
    int frames = options.frames.value_or(0);
    if (!options.frames)
        frames =
            static_cast<int>(std::lround(options.seconds.value_or(static_cast<float>(*levelTime) + MENU_WAIT) / FRAME));
    FrameStats* stats = options.stats ? &engine.AddSystem(std::make_unique<FrameStats>()) : nullptr;
    session->PlayFrames(engine, frames, FRAME, stats);
    // Closed before the results are printed, but a failed write only shows in the exit code at the
    // end.
    const bool written = session->Close();

    fmt::print("level {} (template {}), level time {} s; ran {} frames, {:.2f} s of game time, {} objects\n",
               LevelsController::CurrentLevel() + 1,
               LevelsController::Instance ? LevelsController::Instance->CurrentTemplateNumber() : -1, *levelTime,
               Time::frameCount(), Time::time(), engine.scene().objects().size());
    // The menus are looked at before the pause, so an end screen names the result even if the game
    // is paused as well.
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
    for (const std::string& row : StateHash::BoardRows(engine.scene())) fmt::print("board: {}\n", row);
    fmt::print("state hash: {}\n", StateHash::Text(StateHash::Of(engine.scene())));
    if (stats) fmt::print("{}", stats->Report());
    // Tested after the printing, so a stopped run still reports how far it got; the signal's exit
    // code takes precedence over a failed recording.
    if (StopSignal::Received()) {
        fmt::print(stderr, "stopped by signal {} after {} frames\n", StopSignal::Received(), Time::frameCount());
        Settings::UseMemory();  // closes the store's file
        return StopSignal::ExitCode();
    }
    return written ? 0 : 1;
}

}  // namespace brigade
