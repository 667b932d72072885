#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brigade {

struct CommandLine {
    static constexpr int BAD_FLAG = 2;

    bool headless = false;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<int> level;
    std::string dataDir;
    std::optional<int> frames;
    std::optional<float> seconds;
    // Pictures of the window: screenshots[i] is taken at game time shotTimes[i].
    std::vector<std::string> screenshots;
    std::vector<float> shotTimes;
    std::optional<int> viewLevel;
    // The autopilot steers the player's leader in place of a person.
    bool autopilot = false;
    // A headless run with no input of its own plays with the autopilot
    // unless this is set; then nothing steers and the level idles.
    bool noAutopilot = false;
    // Write the run's input to this file, or play one back from it.
    std::string record;
    std::string replay;
    // Play this many levels with random input and check memory (scripts/soak).
    std::optional<int> soak;
    // Print the frames' work, present-to-present times and steps per second at exit.
    bool stats = false;
    int windowWidth = 540;
    int windowHeight = 960;

    // Fills the options; returns an exit code when the program should stop
    // at once: 0 after help, BAD_FLAG (with one line on stderr) for a bad flag.
    std::optional<int> Parse(int argc, char** argv);
    // Something only a window can do was asked for.
    bool NeedsWindow() const { return !screenshots.empty() || viewLevel.has_value(); }
    // A headless run given neither the autopilot, a replay nor --no-autopilot
    // would have nothing steering it, so the autopilot takes over.
    bool HeadlessAutopilotByDefault() const { return !autopilot && !noAutopilot && replay.empty(); }
};

}  // namespace brigade
