#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace brigade {

// Everything a run depends on besides its input: a replay restores all of it
// before the level is built, and refuses a file made for something else.
struct ReplayHeader {
    std::string build;
    std::uint64_t seed = 0;
    int level = 0;
    int templateNumber = 0;
    // The saved "show the tutorial" flag: with it the game waits for the first steering.
    int tutorial = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    bool operator==(const ReplayHeader&) const = default;
};

// One engine frame: the time it was given and the pointer events the input
// system took from its source in it.
struct ReplayFrame {
    float deltaTime = 0;
    std::vector<InputEvent> events;
    bool operator==(const ReplayFrame&) const = default;
};

// A whole recorded run, as text (one item per line, fields separated by
// single spaces, numbers in C locale, floats in their shortest exact form):
//
//   brigade-replay 1
//   build <version>
//   seed <seed>
//   level <level> <template> <tutorial>
//   screen <width> <height>
//   f <deltaTime>                                   one per frame, then its events:
//   <down|move|up|cancel> <mouse|finger> <id> <x> <y>
//   end <frameCount>
//
// The closing line tells a file cut short from a finished one.
class ReplayFile {
public:
    static constexpr const char* MAGIC = "brigade-replay";
    static constexpr int VERSION = 1;

    ReplayHeader header;
    std::vector<ReplayFrame> frames;

    // The file whole and checked, or nullopt with "<file>:<line>: <fault>" in `error`.
    static std::optional<ReplayFile> Load(const std::filesystem::path& file, std::string& error);

    static std::string HeaderText(const ReplayHeader& header);
    static std::string FrameText(const ReplayFrame& frame);
    static std::string EndText(std::size_t frameCount);
};

}  // namespace brigade
