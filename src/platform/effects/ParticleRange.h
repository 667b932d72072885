#pragma once

namespace brigade {

// A value drawn anew for each particle, evenly between min and max.
struct ParticleRange {
    float min = 0;
    float max = 0;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

}  // namespace brigade
