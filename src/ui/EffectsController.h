#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace brigade {

class Camera;
class GameObject;
class Transform;

// The one door to the small visual rewards: floating score texts and drop
// splashes from the pool, smiles over rescued people and the level-end
// confetti in front of the camera.
class EffectsController : public Component {
public:
    static inline Ref<EffectsController> instance;

    static constexpr Vector3 SMILE_OFFSET{0, 3, 0};
    static constexpr Vector3 CONFETTI_OFFSET{0.19f, -0.26f, 16.9f};

    void ShowScoreMessage(const Vector3& position, const std::string& text);
    void ShowDrops(const Vector3& position);
    void ShowSmile(Transform& mobTransform);
    void ShowConfetti();
    void DestroyConfetti();

    // The confetti shown last, while it exists.
    GameObject* ConfettiInstance() const { return _confettiInstance.get(); }

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    Ref<GameObject> _confettiInstance;
    Ref<Camera> _mainCamera;
};

}  // namespace brigade
