#pragma once

namespace brigade {

// `count` particles at once, `time` seconds into each run of the effect.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

}  // namespace brigade
