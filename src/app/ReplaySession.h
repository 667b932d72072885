#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/ReplayFile.h"

namespace brigade {

struct CommandLine;
class Engine;
class FrameStats;
class InputSource;
class ReplayPlayer;
class ReplayRecorder;

// Where a run's input comes from and where it goes: the live source (the
// window or the autopilot), optionally written down with --record, or a
// file played back with --replay. Both run loops drive the game through it.
class ReplaySession {
public:
    // The version every replay is stamped with and checked against.
    static const char* BuildVersion();

    ReplaySession();
    ~ReplaySession();
    ReplaySession(ReplaySession&&) noexcept;
    ReplaySession& operator=(ReplaySession&&) noexcept;

    // Before the level is built. With --replay it loads and checks the file
    // and restores the run's seed, saves (in memory: a replay leaves the
    // player's progress alone) and screen. Nullopt, with "<file>: <fault>"
    // in `error`, when the file cannot be played by this build.
    static std::optional<ReplaySession> Prepare(const CommandLine& options, std::string& error);

    // After the level is built: hands the engine's input system its source.
    // `live` is ignored while replaying. False, with the reason in `error`,
    // when the recording cannot be created or the replay's level is not the one built.
    bool Attach(Engine& engine, std::unique_ptr<InputSource> live, std::string& error);

    bool replaying() const { return _player != nullptr; }
    bool recording() const { return _recorder != nullptr; }
    // The time to give the next engine frame: the recorded one while
    // replaying, otherwise `wanted`.
    float NextFrameTime(float wanted);
    // True once a replay has played its last frame.
    bool ended() const;
    // After every engine frame.
    void EndFrame(float deltaTime);
    // Runs the engine `frames` frames of `frameTime` each (a replay: all
    // of its own frames at their own times), feeding the recording as it goes.
    // `stats`, when given, hears how long each frame worked.
    void PlayFrames(Engine& engine, int frames, float frameTime, FrameStats* stats = nullptr);
    // Closes a recording; false when it could not be written in full.
    bool Close();

private:
    std::optional<ReplayFile> _loaded;
    ReplayPlayer* _player = nullptr;
    ReplayRecorder* _recorder = nullptr;
    std::string _recordPath;
    // The saved tutorial flag before the level started: steering clears it at once.
    int _tutorialAtStart = 1;
};

}  // namespace brigade
