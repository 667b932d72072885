/*
 * Shows rewards in two ways: score texts and splashes are borrowed from EffectsPool, while smiles
 * and confetti are fresh copies of SceneResources templates. If the pool or the resources are
 * absent, the call shows nothing. Only the confetti is remembered, since the next level start has
 * to remove it.
 */
#include "ui/EffectsController.h"

#include "flow/EventController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "ui/EffectsPool.h"
#include "ui/Message.h"
#include "world/SceneResources.h"

namespace brigade {

void EffectsController::OnCreated() { instance = this; }

void EffectsController::OnStart() {
    EventController::LevelStart.Subscribe(this, &EffectsController::DestroyConfetti);
    _mainCamera = Camera::main();
}

// LevelStart is shared and outlives this object, so the subscription made in OnStart must end
// here.
void EffectsController::OnDestroyed() {
    EventController::LevelStart.Unsubscribe(this, &EffectsController::DestroyConfetti);
}

void EffectsController::ShowScoreMessage(const Vector3& position, const std::string& text) {
    if (!EffectsPool::instance) return;
    if (Message* message = EffectsPool::instance->ActivateMessage(position)) {
        // Counted after activation, so the new message is included: the first one afloat gets 1.
        message->SetCrowd(EffectsPool::instance->MessagesInUse());
        message->SetText(text, position);
    }
}

void EffectsController::ShowDrops(const Vector3& position) {
    if (EffectsPool::instance) EffectsPool::instance->ActivateDrops(position);
}

void EffectsController::ShowSmile(Transform& mobTransform) {
    if (!SceneResources::instance) return;
    GameObject& smile = Instantiate(SceneResources::instance->RescueSmile());
    smile.transform().SetParent(&mobTransform, false);
    // Set after parenting, so it counts from the mob's origin: 3 units up.
    smile.transform().SetLocalPosition(SMILE_OFFSET);
}

void EffectsController::ShowConfetti() {
    if (!SceneResources::instance) return;
    GameObject& confetti = Instantiate(SceneResources::instance->Confetti());
    if (Camera* camera = _mainCamera.get()) confetti.transform().SetParent(&camera->transform(), false);
    confetti.transform().SetLocalPosition(CONFETTI_OFFSET);
    _confettiInstance = &confetti;
}

void EffectsController::DestroyConfetti() {
    // The reference is empty when no confetti exists, so each level start may call this.
    if (GameObject* confetti = _confettiInstance.get()) Destroy(*confetti);
}

}  // namespace brigade
