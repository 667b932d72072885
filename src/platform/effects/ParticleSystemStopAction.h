#pragma once

namespace brigade {

// What a particle effect does to its object once it has finished: stopped
// emitting (by Stop() or at the end of a non-looping run) and every
// particle gone.
enum class ParticleSystemStopAction {
    None,
    // Makes the object inactive, which returns a pooled effect to its pool.
    Disable,
    // Destroys the object.
    Destroy,
};

}  // namespace brigade
