/*
 * Runs the leader's body and animation from the stick, frame by frame. OnStart finds the stick by
 * tag and the animator on the same object; either may be absent, and the later code checks for
 * that. OnFrame then works in a fixed order: steering sets velocity and the run flags, release or
 * cancel undoes both, and the stored direction turns the body.
 */
#include "player/PlayerMove.h"

#include "flow/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/FloatingJoystick.h"

namespace brigade {

void PlayerMove::OnStart() {
    if (GameObject* stick = GameObject::FindWithTag(JOYSTICK_TAG)) _joystick = stick->GetComponent<FloatingJoystick>();
    if (!_joystick)
        Log::Warning("{}: no stick on an object tagged \"{}\", so the leader cannot be steered", gameObject().name(),
                     JOYSTICK_TAG);
    _animator = GetComponent<Animator>();
}

// OnFrame returns before it touches the body, so velocity and animation flags stay as they were at
// the call.
void PlayerMove::DisableMove() { _moveDisable = true; }

// A held touch may also be reported as the primary button; either counts.
bool PlayerMove::Steering() {
    return (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved) || Input::GetMouseButton(0);
}

bool PlayerMove::Released() {
    return (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended) || Input::GetMouseButtonUp(0);
}

bool PlayerMove::Cancelled() {
    return (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Canceled) || Input::GetMouseButtonUp(0);
}

void PlayerMove::OnFrame() {
    if (_moveDisable) return;
    if (Steering()) {
        if (GameController* game = GameController::instance.get()) game->HideTutorByStartMove();
        const Vector3 stick = _joystick ? Vector3{_joystick->Horizontal(), 0, _joystick->Vertical()} : Vector3{};
        // Any deflection runs at full speed: the stick gives a direction only.
        _direction = stick.normalized();
        if (_characterBody) _characterBody->SetVelocity(_direction * moveSpeed);
        SetRunning(true);
    }
    // Tested after steering, so standing wins in a frame that reports both. A mouse release passes
    // both tests; the second Stand sets the same values again.
    if (Released()) Stand();
    if (Cancelled()) Stand();
    if (_direction != Vector3::zero() && _characterBody)
        _characterBody->MoveRotation(Quaternion::LookRotation(_direction, Vector3::up()));
}

void PlayerMove::Stand() {
    SetRunning(false);
    if (_characterBody) _characterBody->SetVelocity(Vector3::zero());
}

void PlayerMove::SetRunning(bool running) {
    if (!_animator) return;
    _animator->SetBool("isRun", running);
    _animator->SetBool("isWalk", false);
    _animator->SetBool("isIdle", !running);
}

}  // namespace brigade
