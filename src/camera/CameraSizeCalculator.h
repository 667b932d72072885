#pragma once
#include "flow/CameraTypes.h"
#include "platform/core/Component.h"

namespace brigade {

// The world size a camera shows, measured once when it is created: at
// `depthForPerspective` for a perspective view, the whole view for an
// orthographic one.
class CameraSizeCalculator : public Component {
public:
    // Authored.
    CameraTypes cameraType = CameraTypes::Perspective;
    float depthForPerspective = 0;

    float Height() const { return _height; }
    float Width() const { return _width; }

    void OnCreated() override;

private:
    float _height = 0;
    float _width = 0;
};

}  // namespace brigade
