#include "ui/FireCompas.h"

#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Drawing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "ui/ScreenEdgePointer.h"

namespace brigade {

void FireCompas::OnCreated() {
    _camera = Camera::main();
    _pointerRectTransform = GetComponent<RectTransform>();
}

void FireCompas::OnEnabled() { ObjectsEnable(true); }

void FireCompas::ObjectsEnable(bool value) {
    if (container) container->SetActive(value);
}

void FireCompas::GetNearestFire() {
    _target = Vector3::zero();
    const PlayerController* player = PlayerController::instance.get();
    const CityFirestController* fires = CityFirestController::instance.get();
    if (!player || !fires) return;
    const Vector3 from = player->transform().position();
    float nearest = 0;
    bool found = false;
    fires->ForEachBuildingOnFire([&](const BuildingFireController& building) {
        const Vector3 p = building.transform().position();
        const float distance = Vector3::Distance(from, p);
        // Strictly nearer only, so equal distances keep the first in list order.
        if (found && distance >= nearest) return;
        nearest = distance;
        _target = p;
        found = true;
    });
}

void FireCompas::OnFrame() {
    // The arrow is all it does: no rule reads it.
    if (!Drawing::on()) return Component::OnFrame();
    const PlayerController* player = PlayerController::instance.get();
    if (!player) return;
    GetNearestFire();
    const Camera* camera = _camera.get();
    // A building standing exactly at the origin passes for no fire at all.
    if (_target == Vector3::zero() || !camera) {
        ObjectsEnable(false);
        return;
    }
    if (!ScreenEdgePointer::IsShown(*camera, _target)) {
        ObjectsEnable(false);
        return;
    }
    ObjectsEnable(true);
    if (_pointerRectTransform)
        ScreenEdgePointer::Place(*_pointerRectTransform, player->transform().position(), _target,
                                 static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
    // After the arrow has turned, so the icon stands upright this very frame.
    if (fireImageRect) fireImageRect->transform().SetRotation(Quaternion::identity());
}

}  // namespace brigade
