/*
 * Turns one shared stream of 32-bit numbers into ranges, points and directions. Every draw goes
 * through NextUInt, which advances the static state, so the order of calls decides what each
 * caller gets.
 */
#include "platform/core/Random.h"

namespace brigade {

void Random::InitState(std::uint64_t seed) {
    _seed = seed;
    _state = 0;
    // The increment must be odd for the generator to run through its full period.
    _increment = (seed << 1u) | 1u;
    NextUInt();
    _state += 0x853c49e6748fea9bULL ^ seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Takes the high half of a 64-bit product: a draw of 0x80000000 with a span of 6 gives 3.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>((NextUInt() * span) >> 32u));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777215.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        // Points almost at the centre are drawn again, as their length is too small to divide by
        // reliably.
        if (p.sqrMagnitude() > 1e-4f) return p.normalized();
    }
}

}  // namespace brigade
