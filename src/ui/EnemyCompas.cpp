/*
 * Follows one rival captain frame by frame: SetCompass gives it the target and the colour, and
 * OnFrame then updates the count, decides whether the arrow shows and places it. The pointer ends
 * itself once its target is gone, and OnDestroyed tells the subscribers.
 */
#include "ui/EnemyCompas.h"

#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/Drawing.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"
#include "ui/ScreenEdgePointer.h"

namespace brigade {

void EnemyCompas::OnCreated() {
    _camera = Camera::main();
    _pointerRectTransform = GetComponent<RectTransform>();
}

void EnemyCompas::OnEnabled() { ObjectsEnable(true); }

// Must come before the first OnFrame, which destroys a pointer that has no target.
void EnemyCompas::SetCompass(Transform& enemyTransform, EnemyController& controller, const Material& color) {
    _targetTransform = &enemyTransform;
    _targetController = &controller;
    if (pointerImage) pointerImage->SetColor(color.color());
    if (counterCircleImage) counterCircleImage->SetColor(color.color());
}

// Switches the parts and not the object, because EnemyCompassSpawner takes an inactive pointer for
// one still waiting.
void EnemyCompas::ObjectsEnable(bool value) {
    if (pointerImage) pointerImage->SetEnabled(value);
    if (counterCircleImage) counterCircleImage->SetEnabled(value);
    if (counterText) counterText->SetEnabled(value);
}

void EnemyCompas::OnFrame() {
    // Checked before the drawing test, so a pointer whose captain is gone is removed even while
    // drawing is off.
    Transform* target = _targetTransform.get();
    if (!target) {
        ObjectsEnable(false);
        Destroy(gameObject());
        return;
    }
    // The rest only draws: the count, whether the arrow shows and where.
    if (!Drawing::on()) return;
    // The captain counts as one of its team.
    if (EnemyController* controller = _targetController.get(); controller && counterText)
        counterText->SetText(std::to_string(controller->Members() + 1));

    const Camera* camera = _camera.get();
    // The count above is already up to date when the arrow comes back. Without a camera nothing
    // can be projected, so the parts stay hidden.
    if (!camera || !ScreenEdgePointer::IsShown(*camera, target->position())) {
        ObjectsEnable(false);
        return;
    }
    ObjectsEnable(true);
    const PlayerController* player = PlayerController::instance.get();
    // The arrow is placed from the player's position towards the captain's, within the camera's
    // pixel size; without a player it keeps its last place.
    if (player && _pointerRectTransform)
        ScreenEdgePointer::Place(*_pointerRectTransform, player->transform().position(), target->position(),
                                 static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
    // After the arrow has turned, so the count reads upright this very frame.
    if (counterTextRectTransform) counterTextRectTransform->transform().SetRotation(Quaternion::identity());
}

void EnemyCompas::OnDestroyed() { onDestroyEvent.Raise(*this); }

}  // namespace brigade
