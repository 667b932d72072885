/*
 * When a collider tagged as the player enters, the finish event is raised at once, and a delayed
 * call then opens the level-end menu, raises LevelEnd and destroys this object.
 */
#include "flow/Finish.h"

#include "flow/EventController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "ui/EffectsController.h"
#include "ui/MenuController.h"

namespace brigade {

// Invoke refers to the method by this string, so the name registered here must match the one
// passed in OnTriggerEnter.
Finish::Finish() { RegisterCall("EndLevel", &Finish::EndLevel); }

void Finish::OnStart() { collider = GetComponent<BoxCollider>(); }

void Finish::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Once is enough: the volume goes quiet for the rest of the level.
    if (collider) collider->SetEnabled(false);
    EventController::Finish_Call();
    if (EffectsController::instance) EffectsController::instance->ShowConfetti();
    Invoke("EndLevel", END_LEVEL_DELAY);
}

void Finish::EndLevel() {
    if (MenuController::instance) MenuController::instance->ShowMenu(MenuTypes::LevelEnd);
    EventController::LevelEnd_Call();
    Destroy(gameObject());
}

}  // namespace brigade
