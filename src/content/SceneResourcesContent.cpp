/*
 * Assigns the authored templates and team colours to the scene's resources. The effect, crown,
 * fire, captain and compass templates are set on every call, while the mob and the colours are set
 * only when Tuning::instance holds a value, so the tuning has to be loaded before this runs.
 */
#include "content/SceneResourcesContent.h"

#include <fmt/format.h>

#include "content/CrownTemplate.h"
#include "content/EffectTemplates.h"
#include "content/EnemyTemplate.h"
#include "content/FireTemplates.h"
#include "content/HoseTemplate.h"
#include "content/MobTemplate.h"
#include "content/PointerTemplates.h"
#include "content/Tuning.h"
#include "world/SceneResources.h"

namespace brigade {

void AuthorSceneResources(SceneResources& resources) {
    resources._scoreMessage = EffectTemplates::ScoreMessage();
    resources._drops = EffectTemplates::Drops();
    resources._smile = EffectTemplates::RescueSmile();
    resources._confetti = EffectTemplates::Confetti();
    resources.crown = CrownTemplate::Crown();
    resources.fire = FireTemplates::Fire();
    resources.smoke = FireTemplates::Smoke();
    resources.enemy = EnemyTemplate::Captain();
    resources.enemyCompass = PointerTemplates::EnemyCompass();
    // The lines below dereference the instance; without one, the mob, the colours and the rival
    // list keep what they held.
    if (!Tuning::instance) return;
    resources._mob = HoseTemplate::WithHose(MobTemplate::Create(Tuning::instance->mob));
    const Tuning::Colors& colors = Tuning::instance->colors;
    resources.playerColor = Material::Create("Player", colors.player);
    resources.freeMobColor = Material::Create("FreeMob", colors.freeMob);
    // Emptied first, so a repeated call does not append the rivals twice. Entry i then matches
    // colors.rivals[i] and is named Rival0, Rival1 and so on.
    resources.enemyRandomColors.clear();
    for (std::size_t i = 0; i < colors.rivals.size(); ++i)
        resources.enemyRandomColors.push_back(Material::Create(fmt::format("Rival{}", i), colors.rivals[i]));
}

}  // namespace brigade
