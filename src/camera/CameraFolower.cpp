/*
 * Moves the rig toward the leader's position plus a stored shift, a share of the way per physics
 * step. SetTarget measures the shift and starts the motion; ClearTarget, also called by the
 * LevelEnd event, only clears the active flag.
 */
#include "camera/CameraFolower.h"

#include "flow/EventController.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/PlayerController.h"

namespace brigade {

void CameraFolower::OnCreated() {
    _cameraStartPosition = transform().position();
    EventController::LevelEnd.Subscribe(this, &CameraFolower::ClearTarget);
    if (playerInitOnStart) SetTarget();
}

void CameraFolower::OnDestroyed() { EventController::LevelEnd.Unsubscribe(this, &CameraFolower::ClearTarget); }

void CameraFolower::SetTarget() {
    PlayerController* player = PlayerController::instance.get();
    if (!player) {
        Log::Warning("{}: there is no player's leader to follow", gameObject().name());
        return;
    }
    // Back to the start before measuring, or a second call would take its shift from wherever the
    // rig had glided to. A start at (0, 20, -10) with the leader at (0, 0, 5) gives (0, 20, -15).
    transform().SetPosition(_cameraStartPosition);
    _playerTransform = &player->Transform();
    _shift = transform().position() - _playerTransform->position();
    _isActive = true;
}

void CameraFolower::ClearTarget() { _isActive = false; }

float CameraFolower::FollowFactor(float stepTime) { return Mathf::Clamp01(10.0f * stepTime); }

void CameraFolower::Follow(float stepTime) {
    if (!_isActive || !_playerTransform) return;
    const Vector3 target = _playerTransform->position() + _shift;
    // The lerp itself is unclamped, so FollowFactor's clamp is what stops a long step from
    // overshooting: 0.2 s would otherwise give a factor of 2.
    transform().SetPosition(Vector3::LerpUnclamped(transform().position(), target, FollowFactor(stepTime)));
}

void CameraFolower::OnPhysicsStep() { Follow(Time::deltaTime()); }

}  // namespace brigade
