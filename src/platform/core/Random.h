#pragma once
#include <cstdint>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace brigade {

// The game's one random generator (PCG32), seedable so that a run can be
// replayed. The same seed gives the same draws on every build and machine.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t Seed() { return _seed; }

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();

    static std::uint32_t NextUInt();

private:
    static inline std::uint64_t _seed = 0;
    static inline std::uint64_t _state = 0x853c49e6748fea9bULL;
    static inline std::uint64_t _increment = 0xda3e39cb94b95bdbULL;
};

}  // namespace brigade
