#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace brigade {

// The hose a follower drags to the character ahead of it. The mob tells it
// where to attach, whether to show, and when to let go; drawing the line
// from that is this component's business.
class FirehoseController : public Component {
public:
    // Drawing wanted; a rival follower rewrites it every step with its
    // on-screen test.
    bool LineActive() const { return _lineActive; }
    void SetLineActive(bool value) { _lineActive = value; }

    void SetEndConnectTarget(Transform& targetTransform) {
        _connectTargetTransform = &targetTransform;
        _lineActive = true;
    }
    // The hose was cut: nothing is drawn from now on, whatever LineActive says.
    void DisableLine() { _connectTargetTransform = nullptr; }

    // The attachment point on the character ahead, while there is a hose.
    Transform* ConnectTarget() const { return _connectTargetTransform.get(); }

private:
    Ref<Transform> _connectTargetTransform;
    bool _lineActive = false;
};

}  // namespace brigade
