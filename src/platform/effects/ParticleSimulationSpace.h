#pragma once

namespace brigade {

// Where particles live once emitted.
enum class ParticleSimulationSpace {
    // In the effect's own space: they move, turn and scale with its object
    // (a water jet on a running leader).
    Local,
    // In the world: they stay where they were emitted (smoke drifting off).
    World,
};

}  // namespace brigade
