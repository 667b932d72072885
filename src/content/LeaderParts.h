#pragma once
#include <memory>

namespace brigade {

class AnimatorController;
class GameObject;
class ParticleSystem;

// What the player's leader and every rival captain are built from alike.
namespace LeaderParts {
// Idle, walk, run and fly on the "isIdle", "isWalk", "isRun" and "isFly"
// flags; flying wins over everything, since a thrown leader never lands.
std::shared_ptr<const AnimatorController> Animations();
// The water jet's spray, reaching about as far as the jet's box of depth
// `reach`, with `rate` drops a second.
ParticleSystem& Spray(GameObject& go, float reach, float rate);
}  // namespace LeaderParts

}  // namespace brigade
