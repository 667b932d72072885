#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace brigade {

class Animator;
class FloatingJoystick;
class Rigidbody;

// Turns the player's finger on the floating stick into the leader's run:
// while steering, the body runs at full speed the way the stick points and
// turns to face it; on release it stops and stands, still facing that way.
// The stick's axes are the world's x and z; the camera's turn is ignored.
class PlayerMove : public Component {
public:
    // Authored.
    float moveSpeed = 0;
    Rigidbody* _characterBody = nullptr;

    // Runs of the stick, to name the stick's object.
    static constexpr const char* JOYSTICK_TAG = "Joystick";

    float MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float value) { moveSpeed = value; }
    // For good: at the leader's defeat the body is left to physics.
    void DisableMove();
    bool IsMoveDisabled() const { return _moveDisable; }

    // The last steering direction, of length 1, or zero.
    Vector3 Direction() const { return _direction; }

    void OnStart() override;
    void OnFrame() override;

private:
    static bool Steering();
    static bool Released();
    static bool Cancelled();
    void Stand();
    void SetRunning(bool running);

    Ref<FloatingJoystick> _joystick;
    Animator* _animator = nullptr;
    Vector3 _direction;
    bool _moveDisable = false;
};

}  // namespace brigade
