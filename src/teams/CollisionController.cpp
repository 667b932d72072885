/*
 * Passes the trigger contacts of its object on as events and switches the detector volume; with no
 * volume assigned, the switch does nothing.
 */
#include "teams/CollisionController.h"

#include "platform/physics/SphereCollider.h"

namespace brigade {

void CollisionController::SetColliderEnabled(bool value) {
    if (collider) collider->SetEnabled(value);
}

void CollisionController::OnTriggerEnter(Collider& other) { TriggerEnterEvent.Raise(other); }
void CollisionController::OnTriggerStay(Collider& other) { TriggerStayEvent.Raise(other); }
void CollisionController::OnTriggerExit(Collider& other) { TriggerExitEvent.Raise(other); }

}  // namespace brigade
