#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace brigade {

class Camera;
class EnemyController;
class Image;
class Material;
class RectTransform;
class Text;
class Transform;

// The arrow at the screen's edge towards one rival captain while it is off
// screen, in its team's colour, with the team's size on a disc.
class EnemyCompas : public Component {
public:
    // Authored.
    Image* pointerImage = nullptr;
    Image* counterCircleImage = nullptr;
    Text* counterText = nullptr;
    RectTransform* counterTextRectTransform = nullptr;

    // Raised when the pointer is destroyed, whatever destroyed it.
    Event<EnemyCompas&> onDestroyEvent;

    void SetCompass(Transform& enemyTransform, EnemyController& controller, const Material& color);
    // The arrow, the disc and the counter together; the pointer object
    // itself stays active.
    void ObjectsEnable(bool value);

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    Ref<Transform> _targetTransform;
    Ref<EnemyController> _targetController;
    Ref<Camera> _camera;
    RectTransform* _pointerRectTransform = nullptr;
};

}  // namespace brigade
