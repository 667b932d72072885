#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace brigade {

struct CommandLine {
    bool headless = false;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<int> level;
    std::string dataDir;
    std::optional<int> frames;
    std::optional<float> seconds;

    // Fills the options; returns an exit code when the program should stop
    // at once (help, or a bad flag).
    std::optional<int> Parse(int argc, char** argv);
};

}  // namespace brigade
