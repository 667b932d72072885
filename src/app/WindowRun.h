#pragma once

namespace brigade {

struct CommandLine;

// Plays the game in a window, frames paced by the display. Without a
// display it says so and plays headless instead, unless the options ask
// for something only a window can do.
int RunWindow(const CommandLine& options);

}  // namespace brigade
