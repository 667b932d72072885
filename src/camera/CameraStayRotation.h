#pragma once
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"

namespace brigade {

// Keeps an object's world orientation while its parent turns, for things
// that must face the camera the same way whatever carries them.
class CameraStayRotation : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

private:
    Quaternion _originRotation;
};

}  // namespace brigade
