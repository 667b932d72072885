#pragma once

namespace brigade {

// How AddForce and AddTorque apply their vector: Force acts over the next
// physics step (scaled by the step time and the mass), Impulse changes the
// velocity at once (scaled by the mass only).
enum class ForceMode { Force, Impulse };

}  // namespace brigade
