#pragma once
#include <optional>

namespace brigade {

class Engine;

// Builds the game scene in `engine` and starts the current level, the same
// way for the window and the headless run. Returns the level's time in
// seconds, or nullopt once the reason has been printed.
std::optional<int> StartGame(Engine& engine);

}  // namespace brigade
