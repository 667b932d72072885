#include "camera/fx_Trn_Loop.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace brigade {

void fx_Trn_Loop::OnCreated() {
    _v_pos_o = transform().localPosition();
    _v_ang_o = transform().localEulerAngles();
    _v_scl_o = transform().localScale();
    if (_b_wait_rnd) _wait = Random::Range(0.0f, 1.0f);
}

void fx_Trn_Loop::OnEnabled() {
    // Routines stop with their object, so a re-enabled one starts afresh;
    // the old handle is stale then, but stopping it is harmless.
    StopRoutine(_routine);
    _routine = StartRoutine(Animate());
}

Routine fx_Trn_Loop::Animate() {
    co_await NextFrame();
    // The wait keeps its progress across re-enables: one that already waited
    // long enough starts at once.
    while (_wait > _t) {
        _t += Time::deltaTime();
        co_await NextFrame();
    }
    _t = 0;
    while (true) {
        _t += _speed * (_b_Pause ? Time::unscaledDeltaTime() : Time::deltaTime());
        if (!_b_loop && _t > 1) _t = 1;
        ApplyWeight(_cur.Evaluate(_t));
        if (!_b_loop && _t == 1) break;
        co_await NextFrame();
    }
    if (_b_Destroy) Destroy(gameObject());
}

void fx_Trn_Loop::ApplyWeight(float weight) {
    Transform& t = transform();
    if (_b_pos) t.SetLocalPosition(_v_pos_o + _v_pos_e * weight);
    if (_b_ang) t.SetLocalEulerAngles(_v_ang_o + _v_ang_e * weight);
    t.SetLocalScale(_b_scl ? _v_scl_o + _v_scl_e * weight : _v_scl_o);
}

}  // namespace brigade
