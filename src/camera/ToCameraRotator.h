#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

// Keeps an overhead widget facing the way the camera looks, so names and
// numbers read straight on screen.
class ToCameraRotator : public Component {
public:
    void OnCreated() override;
    void OnFrame() override;

private:
    Ref<Transform> _camera;
};

}  // namespace brigade
