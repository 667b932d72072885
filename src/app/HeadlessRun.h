#pragma once

namespace brigade {

struct CommandLine;

// Plays the game without a window at a steady 60 frames per second of game
// time, as fast as the machine allows, and prints what happened.
int RunHeadless(const CommandLine& options);

}  // namespace brigade
