#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace brigade {

class Transform;

// Sits on the camera rig and glides after the player's leader at a fixed
// offset, until the level ends; the rig then stays where it is.
class CameraFolower : public Component {
public:
    // Authored: follow the player's leader from the moment the rig is created.
    bool playerInitOnStart = false;

    // The rig's offset from the leader. The leader raises it as its team grows.
    Vector3 Shift() const { return _shift; }
    void SetShift(const Vector3& value) { _shift = value; }

    void SetTarget();
    void ClearTarget();
    bool IsActive() const { return _isActive; }

    // Share of the remaining way covered in one step of `stepTime` seconds:
    // 20 % for the fixed 0.02 s, all of it from 0.1 s on.
    static float FollowFactor(float stepTime);
    // One step of gliding after the leader, when following.
    void Follow(float stepTime);

    void OnCreated() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

private:
    Ref<Transform> _playerTransform;
    Vector3 _cameraStartPosition;
    Vector3 _shift;
    bool _isActive = false;
};

}  // namespace brigade
