#pragma once
#include "platform/core/ObjectTemplate.h"

namespace brigade {

class Transform;

// The off-screen arrows of the HUD: one per rival captain, in its team's
// colour with the team size on a disc, and the one towards the nearest fire
// with a flame icon. Arrows are drawn along the pointer's +x.
namespace PointerTemplates {
ObjectTemplate EnemyCompass();
// The HUD's layer of pointers under `hud`: the rival pointers' spawner and
// container, and the fire pointer.
void Build(Transform& hud);
}  // namespace PointerTemplates

}  // namespace brigade
