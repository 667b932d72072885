#pragma once
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace brigade {

// One live particle, as the renderer draws it: a round sprite of `size`
// world units in `color` at `position` (in the effect's space, see
// ParticleSimulationSpace).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1;
    float startSize = 1;
    float age = 0;
    float lifetime = 1;
};

}  // namespace brigade
