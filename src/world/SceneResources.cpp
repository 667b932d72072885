#include "world/SceneResources.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace brigade {

void SceneResources::OnCreated() { instance = this; }

void SceneResources::OnStart() {
    // Only the direct children mark destinations; a child may group its own
    // decoration underneath without adding targets.
    if (GameObject* points = GameObject::FindWithTag("InterestsPoints"))
        for (Transform* child : points->transform().children()) walkTargets.emplace_back(child);
}

Material SceneResources::GetRandomEnenmyColor() const {
    if (enemyRandomColors.empty()) return {};
    return enemyRandomColors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(enemyRandomColors.size())))];
}

}  // namespace brigade
