/*
 * Ties a run's input to either a live source or a replay file. Prepare() must come before the
 * level is built, because the level number, template, seed and screen size it restores go into
 * building it; Attach() follows once the level exists and can be compared with the file. Attach()
 * moves the player or recorder into the input system and keeps only a raw pointer, and which
 * pointer is set decides how the later calls behave. PlayFrames() then repeats one cycle: choose
 * the frame time, run the engine, pass the same time to the recorder.
 */
#include "app/ReplaySession.h"

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/StopSignal.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/storage/Settings.h"

#ifndef BRIGADE_VERSION
#define BRIGADE_VERSION "unknown"
#endif

namespace brigade {

namespace {

// A missing key counts as 1, as does a stored 1; a stored 0 or 2 gives 0.
int TutorialFlag() {
    const char* key = GameController::SHOW_TUTOR_TAG;
    return !Settings::HasKey(key) || Settings::GetInt(key) == 1 ? 1 : 0;
}

}  // namespace

const char* ReplaySession::BuildVersion() { return BRIGADE_VERSION; }

ReplaySession::ReplaySession() = default;
ReplaySession::~ReplaySession() = default;
ReplaySession::ReplaySession(ReplaySession&&) noexcept = default;
ReplaySession& ReplaySession::operator=(ReplaySession&&) noexcept = default;

std::optional<ReplaySession> ReplaySession::Prepare(const CommandLine& options, std::string& error) {
    ReplaySession session;
    session._recordPath = options.record;
    session._tutorialAtStart = TutorialFlag();
    if (options.replay.empty()) return session;

    session._loaded = ReplayFile::Load(options.replay, error);
    if (!session._loaded) return std::nullopt;
    const ReplayHeader& h = session._loaded->header;
    if (h.build != BuildVersion()) {
        error = fmt::format("{}: recorded by build {}, this is build {}; a replay only plays in the build that made it",
                            options.replay, h.build, BuildVersion());
        return std::nullopt;
    }
    // Has to precede the setters below, so that the recorded tutorial flag goes into the in-memory
    // store and not over the player's saved one.
    Settings::UseMemory();
    LevelsController::SetCurrentLevel(h.level);
    LevelsController::SetIsNewLevel(false);
    LevelsController::SetRandomLevelTemplateNumber(h.templateNumber);
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, h.tutorial);
    Random::InitState(h.seed);
    Screen::SetSize(h.screenWidth, h.screenHeight);
    return session;
}

bool ReplaySession::Attach(Engine& engine, std::unique_ptr<InputSource> live, std::string& error) {
    InputSystem* input = engine.GetSystem<InputSystem>();
    if (!input) input = &engine.AddSystem(std::make_unique<InputSystem>());
    const LevelsController* levels = LevelsController::Instance.get();
    // -1 stands for no levels controller; a recording made that way carries -1 in its header too.
    const int templateNumber = levels ? levels->CurrentTemplateNumber() : -1;

    if (_loaded) {
        if (templateNumber != _loaded->header.templateNumber) {
            // Levels count from zero in the header and from one in the message, so level 4 is
            // reported as 5.
            error = fmt::format("replay of level {} on city {}, but this build makes city {} for it",
                                _loaded->header.level + 1, _loaded->header.templateNumber, templateNumber);
            return false;
        }
        // Moving from the optional's content leaves the optional engaged, hence the reset after
        // it. The raw pointer is taken before ownership passes to the input system.
        auto player = std::make_unique<ReplayPlayer>(std::move(*_loaded));
        _loaded.reset();
        _player = player.get();
        input->SetSource(std::move(player));
        return true;
    }
    if (_recordPath.empty()) {
        input->SetSource(std::move(live));
        return true;
    }
    const ReplayHeader header{BuildVersion(),  Random::Seed(),   LevelsController::CurrentLevel(),
                              templateNumber,  _tutorialAtStart, Screen::width(),
                              Screen::height()};
    auto recorder = ReplayRecorder::Create(_recordPath, header, std::move(live), error);
    if (!recorder) return false;
    _recorder = recorder.get();
    input->SetSource(std::move(recorder));
    return true;
}

float ReplaySession::NextFrameTime(float wanted) { return _player ? _player->NextFrame() : wanted; }

bool ReplaySession::ended() const { return _player && _player->framesLeft() == 0; }

void ReplaySession::EndFrame(float deltaTime) {
    if (_recorder) _recorder->EndFrame(deltaTime);
}

// While replaying, `frames` and `frameTime` have no effect on the length or pace of the run. The
// signal is tested before each frame, so one that came earlier means no frame runs at all. The
// time given to `stats` includes EndFrame().
void ReplaySession::PlayFrames(Engine& engine, int frames, float frameTime, FrameStats* stats) {
    // A stop signal ends the run after the frame it arrived in.
    for (int i = 0; (replaying() ? !ended() : i < frames) && !StopSignal::Received(); ++i) {
        const auto start = FrameStats::Clock::now();
        const float dt = NextFrameTime(frameTime);
        engine.Frame(dt);
        EndFrame(dt);
        if (stats) stats->FrameWorked(FrameStats::Clock::now() - start);
    }
}

bool ReplaySession::Close() { return !_recorder || _recorder->Close(); }

}  // namespace brigade
