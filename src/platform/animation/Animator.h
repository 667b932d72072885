#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Component.h"

namespace brigade {

// An animation controller on an object: boolean parameters, one current
// state per layer, transitions fired by the parameters, and cross-fades.
// It advances every frame after all other per-frame work (so a parameter
// set during the frame is seen the same frame), fires at most one
// transition per layer and frame, and applies the curves of its states to
// its own object, later layers over earlier ones. Disabling it freezes it
// where it is; it keeps its states and parameters and goes on from there
// when enabled again.
class Animator : public Component {
public:
    // Advance with unscaled time, so it also plays while the game's time scale is 0.
    bool useUnscaledTime = false;

    // Takes the controller and starts over: default states, default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }

    // An unknown parameter is reported once per animator and otherwise ignored
    // (it reads as false).
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    bool HasParameter(std::string_view parameter) const;

    // Switches the layer to the state at once, from its start, unless it is
    // already playing it. Layer -1: the first layer that has the state.
    void Play(std::string_view state, int layer = -1);
    // Fades from the current state into `state`, started from its beginning,
    // over `duration` seconds (0: at once). The state restarts even when it
    // is the current one. Layer -1: the first layer that has the state.
    void CrossFade(std::string_view state, float duration, int layer = -1);

    int layerCount() const { return static_cast<int>(_layers.size()); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into; empty when the layer is not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // 0 at the start of a cross-fade, 1 at its end; 0 outside transitions.
    float TransitionWeight(int layer) const;

    // Moves every layer on by `deltaTime` seconds and applies the curves.
    void Update(float deltaTime);

    void OnLateFrame() override;

private:
    struct LayerRun {
        int current = 0;
        float time = 0;
        int next = -1;
        float nextTime = 0;
        float fadeDuration = 0;
        float fadeElapsed = 0;
        // The last search for a transition out of `quietState` found none to
        // fire with the parameters of `quietParameters`. While both hold, none
        // can fire at all unless `quietTimed` (some waited only for their exit
        // time), and then not before the state's normalized time reaches
        // `quietUntil`, the earliest of those exit times; so the search is
        // skipped: most characters' animators sit in one state with unchanged
        // parameters for most frames.
        int quietState = -1;
        std::uint32_t quietParameters = 0;
        bool quietTimed = false;
        float quietUntil = 0;
    };
    int FindLayer(std::string_view state, int layer) const;
    void BeginTransition(LayerRun& run, int state, float duration);
    // Whether the last search for a transition still holds (see LayerRun).
    bool Quiet(const LayerRun& run, int layer) const;
    void TryTransitions(int layer);
    AnimatorStateInfo Info(int layer, int state, float time) const;
    float NormalizedTime(int layer, int state, float time) const;
    void ApplyCurves();
    void WarnParameter(std::string_view parameter) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<char> _parameters;
    // Counts the changes of any parameter's value.
    std::uint32_t _parametersVersion = 0;
    std::vector<LayerRun> _layers;
    bool _hasCurves = false;
    mutable bool _warnedParameter = false;
};

}  // namespace brigade
