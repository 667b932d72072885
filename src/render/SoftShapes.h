#pragma once
#include <cstdint>
#include <vector>

namespace brigade {

// Small generated pictures (RGBA, white with a shaped alpha unless said
// otherwise) for things that need no art: shadows under objects and the
// particles of fire, smoke and water. Row 0 is the bottom of the picture.
class SoftShapes {
public:
    // Alpha 1 in the middle falling smoothly to 0 at the rim.
    static std::vector<std::uint8_t> Disc(int size);
    // The same falloff from the edges of a square with rounded corners.
    static std::vector<std::uint8_t> RoundedSquare(int size);
    // A tongue of flame: a round base narrowing to a point at the top,
    // densest low down, so a fire burns brightest at its foot.
    static std::vector<std::uint8_t> Flame(int size);
    // A cloud of three overlapping lobes.
    static std::vector<std::uint8_t> Puff(int size);
    // A drop of water: a clear rim, a slightly darker body and a white
    // highlight at the upper left, in grey levels the colour tints.
    static std::vector<std::uint8_t> Droplet(int size);
};

}  // namespace brigade
