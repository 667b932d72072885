#pragma once
#include <memory>

namespace brigade {

class AnimatorController;
class GameObject;
class ParticleSystem;
class Rigidbody;

// What the player's leader and every rival captain are built from alike.
namespace LeaderParts {
// Measures of a leader's figure before its scale: the chest, where the jet
// leaves and the hose attaches, the top of the head, how far in front of the
// chest the jet starts, and the body's radius.
constexpr float CHEST_Y = 1.0f;
constexpr float HEAD_Y = 1.8f;
constexpr float JET_FORWARD = 0.45f;
constexpr float BODY_RADIUS = 0.4f;

// The body on `root`: an upright capsule of the figure at `scale` that runs
// on the ground and never tips over until a hit frees it.
Rigidbody& Body(GameObject& root, float mass, float drag, float scale);
// Idle, walk, run and fly on the "isIdle", "isWalk", "isRun" and "isFly"
// flags; flying wins over everything, since a thrown leader never lands.
std::shared_ptr<const AnimatorController> Animations();
// The water jet's spray, reaching about as far as the jet's box of depth
// `reach`, with `rate` drops a second.
ParticleSystem& Spray(GameObject& go, float reach, float rate);
}  // namespace LeaderParts

}  // namespace brigade
