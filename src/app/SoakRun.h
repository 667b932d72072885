#pragma once
#include <cstdint>

namespace brigade {

// Plays `levels` levels without a window, each on its own random seed, with
// random input: stick drags, taps on whatever buttons and chests are showing
// and on the screen at large, restarts in the middle of a level, skips to the
// next one, and levels played out to their menus. Checks that the live heap stays
// flat from level to level and prints one summary line. Returns non-zero
// when the heap grew or an error was logged.
int RunSoak(int levels, std::uint64_t seed);

}  // namespace brigade
