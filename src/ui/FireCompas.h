#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace brigade {

class Camera;
class GameObject;
class RectTransform;

// The one arrow at the screen's edge towards the burning building nearest
// to the player's leader, while that building is off screen.
class FireCompas : public Component {
public:
    // Authored: holds the arrow and the fire icon.
    GameObject* container = nullptr;
    // The fire icon, kept upright while the arrow turns.
    RectTransform* fireImageRect = nullptr;

    // The nearest burning building's position; zero for none.
    Vector3 Target() const { return _target; }

    void GetNearestFire();
    void ObjectsEnable(bool value);

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    Vector3 _target;
    Ref<Camera> _camera;
    RectTransform* _pointerRectTransform = nullptr;
};

}  // namespace brigade
