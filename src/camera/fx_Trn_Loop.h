#pragma once
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace brigade {

// Drives a decoration's local position, angles and scale from a curve over
// a phase that grows by `_speed` per second. Authors pick the channels, the
// full offsets at weight 1 and how the curve wraps; looping ones run for
// ever, others stop at phase 1 and may take their object with them.
class fx_Trn_Loop : public Component {
public:
    // Authored.
    AnimationCurve _cur;
    bool _b_loop = true;
    float _wait = 0;
    bool _b_wait_rnd = false;
    float _speed = 1;
    Vector3 _v_pos_e;
    Vector3 _v_ang_e;
    Vector3 _v_scl_e;
    bool _b_pos = false;
    bool _b_ang = false;
    bool _b_scl = false;
    // Runs on unscaled time, for things that move while the game is paused.
    bool _b_Pause = false;
    bool _b_Destroy = false;

    // Phase, and the wait timer before the animation starts.
    float _t = 0;

    void OnCreated() override;
    void OnEnabled() override;

private:
    Routine Animate();
    void ApplyWeight(float weight);

    Vector3 _v_pos_o;
    Vector3 _v_ang_o;
    Vector3 _v_scl_o;
    RoutineHandle _routine;
};

}  // namespace brigade
