#pragma once

namespace brigade {

// How the renderer draws an effect's particles. Only the picture changes:
// the simulation, and so everything the game sees, is the same for all.
enum class ParticleLook {
    // A soft round spot, blended over what lies behind.
    Soft,
    // A tongue of flame standing upright, added to what lies behind, so
    // where many overlap (the base of a fire) it burns brightest.
    Flame,
    // A small bright streak along the particle's flight, added.
    Spark,
    // A soft glowing patch lying flat at the height of the emitter, blended,
    // so even a pale roof turns the deep orange the flames stand out on.
    Glow,
    // A lumpy puff, blended.
    Smoke,
    // A drop of water stretched along its flight, with a highlight; a
    // looping jet of drops stops at the first wall in its way and splashes.
    Droplet,
};

}  // namespace brigade
