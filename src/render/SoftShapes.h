#pragma once
#include <cstdint>
#include <vector>

namespace brigade {

// Small generated pictures (RGBA, white with a shaped alpha) for things that
// need no art: shadows under objects and round particles.
class SoftShapes {
public:
    // Alpha 1 in the middle falling smoothly to 0 at the rim.
    static std::vector<std::uint8_t> Disc(int size);
    // The same falloff from the edges of a square with rounded corners.
    static std::vector<std::uint8_t> RoundedSquare(int size);
};

}  // namespace brigade
