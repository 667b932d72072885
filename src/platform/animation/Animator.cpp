/*
 * Runs one LayerRun per controller layer, each with a current state and, during a cross-fade, a
 * next one. Every frame OnLateFrame calls Update, which moves the layer times on, looks for a
 * transition to fire or finishes a fade, and then writes the blended curves to the transform.
 * Play, CrossFade and TryTransitions all change state through BeginTransition. States and
 * parameters are handled as indices into the shared controller, so SetController rebuilds both
 * lists to match it.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <limits>

#include "platform/animation/ClipPose.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace brigade {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _parameters.clear();
    _layers.clear();
    _hasCurves = false;
    if (!_controller) return;
    for (int i = 0; i < _controller->parameterCount(); ++i)
        _parameters.push_back(_controller->parameter(i).defaultValue ? 1 : 0);
    for (int i = 0; i < _controller->layerCount(); ++i) {
        const AnimatorController::Layer& layer = _controller->layer(i);
        // A fresh LayerRun has quietState -1, which matches no state, so the first Update after
        // this searches the transitions.
        _layers.push_back(LayerRun{.current = layer.defaultState});
        for (const AnimatorStateData& s : layer.states) _hasCurves = _hasCurves || !s.motion.curves.empty();
    }
}

void Animator::WarnParameter(std::string_view parameter) const {
    if (_warnedParameter) return;
    // The flag is not cleared by SetController, so a later controller's missing parameters stay
    // unreported once one warning was given.
    _warnedParameter = true;
    Log::Warning("animator controller '{}' has no parameter '{}'", _controller ? _controller->name() : "(none)",
                 parameter);
}

void Animator::SetBool(std::string_view parameter, bool value) {
    const int i = _controller ? _controller->ParameterIndex(parameter) : -1;
    if (i < 0) return WarnParameter(parameter);
    char& stored = _parameters[static_cast<std::size_t>(i)];
    // Writing the same value again leaves the version alone, so code that sets a parameter every
    // frame does not force a new search each time.
    if (stored == (value ? 1 : 0)) return;
    stored = value ? 1 : 0;
    ++_parametersVersion;
}

bool Animator::GetBool(std::string_view parameter) const {
    const int i = _controller ? _controller->ParameterIndex(parameter) : -1;
    if (i < 0) {
        WarnParameter(parameter);
        return false;
    }
    return _parameters[static_cast<std::size_t>(i)] != 0;
}

bool Animator::HasParameter(std::string_view parameter) const {
    return _controller && _controller->ParameterIndex(parameter) >= 0;
}

int Animator::FindLayer(std::string_view state, int layer) const {
    if (layer >= 0) {
        if (layer < layerCount() && _controller->layer(layer).StateIndex(state) >= 0) return layer;
    } else {
        for (int i = 0; i < layerCount(); ++i)
            if (_controller->layer(i).StateIndex(state) >= 0) return i;
    }
    // Unlike a missing parameter, a missing state is logged on every call.
    Log::Warning("animator controller '{}' has no state '{}' on layer {}", _controller ? _controller->name() : "(none)",
                 state, layer);
    return -1;
}

void Animator::BeginTransition(LayerRun& run, int state, float duration) {
    // Switching at once also drops a fade under way. It keeps zero out of fadeDuration, which
    // TransitionWeight divides by.
    if (duration <= 0.0f) {
        run.current = state;
        run.time = 0;
        run.next = -1;
        return;
    }
    // The current state keeps its time and goes on playing under the fade; a fade already running
    // loses its target to the new one.
    run.next = state;
    run.nextTime = 0;
    run.fadeDuration = duration;
    run.fadeElapsed = 0;
}

void Animator::Play(std::string_view state, int layer) {
    const int l = FindLayer(state, layer);
    if (l < 0) return;
    LayerRun& run = _layers[static_cast<std::size_t>(l)];
    const int s = _controller->layer(l).StateIndex(state);
    // During a fade even the current state is started over, which cancels the fade.
    if (run.current == s && run.next < 0) return;
    BeginTransition(run, s, 0.0f);
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
    const int l = FindLayer(state, layer);
    if (l < 0) return;
    BeginTransition(_layers[static_cast<std::size_t>(l)], _controller->layer(l).StateIndex(state), duration);
}

float Animator::NormalizedTime(int layer, int state, float time) const {
    const float length = _controller->layer(layer).states[static_cast<std::size_t>(state)].motion.length;
    // A state without length counts as finished from the start, so exit times up to 1 are met at
    // once.
    return length > 0.0f ? time / length : 1.0f;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    const AnimationClip& motion = _controller->layer(layer).states[static_cast<std::size_t>(state)].motion;
    AnimatorStateInfo info;
    info.name = _controller->layer(layer).states[static_cast<std::size_t>(state)].name;
    info.length = motion.length;
    info.normalizedTime = NormalizedTime(layer, state, time);
    info.loop = motion.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    return Info(layer, run.current, run.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    return Info(layer, run.next, run.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && _layers[static_cast<std::size_t>(layer)].next >= 0;
}

float Animator::TransitionWeight(int layer) const {
    if (!IsInTransition(layer)) return 0.0f;
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    return run.fadeElapsed / run.fadeDuration;
}

bool Animator::Quiet(const LayerRun& run, int layer) const {
    if (run.quietState != run.current || run.quietParameters != _parametersVersion) return false;
    // With a 2-second state and an earliest exit time of 0.75, the search is skipped until the
    // state has played 1.5 seconds.
    return !run.quietTimed || NormalizedTime(layer, run.current, run.time) < run.quietUntil;
}

void Animator::TryTransitions(int layer) {
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    const float normalized = NormalizedTime(layer, run.current, run.time);
    bool timed = false;
    float until = std::numeric_limits<float>::infinity();
    for (const AnimatorController::Transition& t : _controller->layer(layer).transitions) {
        // A transition from any state never re-enters the state it would leave.
        if (t.from >= 0 ? t.from != run.current : t.to == run.current) continue;
        bool met = true;
        for (const auto& [parameter, wanted] : t.conditions)
            met = met && (_parameters[static_cast<std::size_t>(parameter)] != 0) == wanted;
        if (!met) continue;
        // Only transitions whose conditions already hold lower `until`. The others need a
        // parameter change first, and that raises the version and ends the quiet period anyway.
        if (t.exitTime >= 0.0f && normalized < t.exitTime) {
            timed = true;
            until = std::min(until, t.exitTime);
            continue;
        }
        // Forgetting the last result makes the layer search afresh once it has settled in the new
        // state.
        run.quietState = -1;
        BeginTransition(run, t.to, t.duration);
        return;
    }
    run.quietState = run.current;
    run.quietParameters = _parametersVersion;
    run.quietTimed = timed;
    run.quietUntil = until;
}

void Animator::Update(float deltaTime) {
    for (int l = 0; l < layerCount(); ++l) {
        LayerRun& run = _layers[static_cast<std::size_t>(l)];
        // Time moves on before the search, so an exit time reached in this step fires in this
        // step.
        run.time += deltaTime;
        // Transitions are looked for only outside a fade. A fade that ends in this call leaves the
        // search to the next Update.
        if (run.next < 0) {
            if (!Quiet(run, l)) TryTransitions(l);
            continue;
        }
        run.nextTime += deltaTime;
        run.fadeElapsed += deltaTime;
        if (run.fadeElapsed >= run.fadeDuration) {
            run.current = run.next;
            // The new state keeps the time it played while fading in: with steps of 0.1 and a fade
            // of 0.25 seconds, the third step ends the fade and the state goes on from 0.3.
            run.time = run.nextTime;
            run.next = -1;
        }
    }
    if (_hasCurves) ApplyCurves();
}

void Animator::ApplyCurves() {
    ClipPose pose;
    for (int l = 0; l < layerCount(); ++l) {
        const LayerRun& run = _layers[static_cast<std::size_t>(l)];
        const auto& states = _controller->layer(l).states;
        ClipPose layerPose;
        states[static_cast<std::size_t>(run.current)].motion.Sample(run.time, layerPose);
        if (run.next >= 0) {
            ClipPose nextPose;
            states[static_cast<std::size_t>(run.next)].motion.Sample(run.nextTime, nextPose);
            layerPose.BlendTowards(nextPose, TransitionWeight(l));
        }
        // Full weight lets a later layer overwrite the properties it animates, while those it does
        // not set keep the earlier layers' values.
        pose.BlendTowards(layerPose, 1.0f);
    }
    pose.ApplyTo(transform());
}

void Animator::OnLateFrame() { Update(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace brigade
