/*
 * Turns a touch by the player into confetti, a sound and one more key at the controller, then
 * switches the pickup off after a delay.
 */
#include "chests/Key.h"

#include "chests/ChestsController.h"
#include "feedback/SoundController.h"
#include "platform/core/GameObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Collider.h"

namespace brigade {

void Key::OnCreated() { RegisterCall("DisactivateKey", &Key::DisactivateKey); }

// Read at the start because the controller sets `instance` in its own OnCreated.
void Key::OnStart() { _chestController = ChestsController::instance; }

void Key::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(_playerTag)) return;
    if (_pickupConfetti) _pickupConfetti->Emit(CONFETTI_PARTICLES);
    SoundController::Play(GameSound::KeyPickedUp);
    if (ChestsController* controller = _chestController.get()) controller->KeyPickUp();
    Invoke("DisactivateKey", DISACTIVATE_DELAY);
}

void Key::DisactivateKey() { gameObject().SetActive(false); }

}  // namespace brigade
