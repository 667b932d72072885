/*
 * Builds the animator controllers of the menus, the banner and the two countdown warnings out of
 * scale clips. ScaleClip turns keys into a clip, and OpenAndClose or ShowOnly wires clips into a
 * one-layer state machine driven by a single flag. The public functions supply names and keys,
 * build their controller on the first call and hand the same shared, constant one to later
 * callers.
 */
#include "content/ScreenAnimations.h"

#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/Keyframe.h"

namespace brigade::ScreenAnimations {

namespace {

// A clip driving the x, y and z scale through the same keys. The keys'
// tangents are flat: each key is a turning point of the pop or the beat.
AnimationClip ScaleClip(const std::string& name, const std::vector<Keyframe>& keys, bool loop = false) {
    AnimationCurve curve;
    for (const Keyframe& key : keys) curve.AddKey(key);
    // The clip lasts until its last key, so the keys must be listed in order of time; an empty
    // list gives a length of 0.
    AnimationClip clip{name, keys.empty() ? 0.0f : keys.back().time, loop, {}};
    for (ClipProperty p : {ClipProperty::ScaleX, ClipProperty::ScaleY, ClipProperty::ScaleZ})
        clip.curves.push_back({p, curve});
    return clip;
}

AnimationClip Hidden() { return ScaleClip("Hidden", {{0, 0}, {0.1f, 0}}); }
// Grows from 0.6 past full size to 1.06 at 0.2 s, then settles at 1 by 0.35 s.
AnimationClip PopIn(const char* name) { return ScaleClip(name, {{0, 0.6f}, {0.2f, 1.06f}, {0.35f, 1}}); }
AnimationClip ShrinkAway() { return ScaleClip("Closing", {{0, 1}, {0.25f, 0}}); }

// Hidden by default; the flag pops the element in from any state, and
// clearing it while open shrinks the element away.
std::shared_ptr<const AnimatorController> OpenAndClose(const char* controllerName, const char* flag,
                                                       AnimationClip open) {
    AnimatorControllerData data;
    data.name = controllerName;
    data.parameters = {{flag, false}};
    AnimatorLayerData layer;
    layer.name = "Base";
    // Copied before the clip is moved into the states, because the transitions still need the
    // name.
    const std::string openName = open.name;
    layer.states = {{"Hidden", Hidden()}, {openName, std::move(open)}, {"Closing", ShrinkAway()}};
    // The empty source name stands for any state, so a flag set again during the quarter second of
    // Closing reopens the element. Closing needs no way back to Hidden: its clip ends at the scale
    // of 0 that Hidden holds.
    layer.transitions = {{"", openName, {{flag, true}}}, {openName, "Closing", {{flag, false}}}};
    data.layers = {layer};
    return AnimatorController::Create(data);
}

std::shared_ptr<const AnimatorController> ShowOnly(const char* controllerName, AnimationClip shown) {
    AnimatorControllerData data;
    data.name = controllerName;
    data.parameters = {{"isShow", false}};
    AnimatorLayerData layer;
    layer.name = "Base";
    const std::string shownName = shown.name;
    layer.states = {{"Hidden", Hidden()}, {shownName, std::move(shown)}};
    // Nothing leads out of the shown state, so clearing the flag does not hide the element. The
    // clip itself decides whether it disappears.
    layer.transitions = {{"Hidden", shownName, {{"isShow", true}}}};
    data.layers = {layer};
    return AnimatorController::Create(data);
}

}  // namespace

std::shared_ptr<const AnimatorController> Menu() {
    // This flag is spelled "IsOpen", while the other three controllers listen to "isShow".
    static const auto controller = OpenAndClose("Menu", "IsOpen", PopIn("Open"));
    return controller;
}

std::shared_ptr<const AnimatorController> Banner() {
    static const auto controller = OpenAndClose("InfoBanner", "isShow", PopIn("Shown"));
    return controller;
}

std::shared_ptr<const AnimatorController> PassingWarning() {
    // Pops to 1.15, beats to 1.1 at 0.8 s and 1.6 s, rests at 1 from 2.0 s to 2.6 s and is gone at
    // 2.9 s. The final 0 is what hides it.
    static const auto controller = ShowOnly("TenSecondsLeft", ScaleClip("Shown", {{0, 0},
                                                                                  {0.2f, 1.15f},
                                                                                  {0.35f, 1},
                                                                                  {0.8f, 1.1f},
                                                                                  {1.2f, 1},
                                                                                  {1.6f, 1.1f},
                                                                                  {2.0f, 1},
                                                                                  {2.6f, 1},
                                                                                  {2.9f, 0}}));
    return controller;
}

std::shared_ptr<const AnimatorController> BeatingWarning() {
    // The one-second loop starts and ends at scale 1, so it repeats without a jump; the beat peaks
    // at 0.15 s and rests from 0.5 s on.
    static const auto controller =
        ShowOnly("FiveSecondsLeft", ScaleClip("Shown", {{0, 1}, {0.15f, 1.2f}, {0.5f, 1}, {1.0f, 1}}, true));
    return controller;
}

}  // namespace brigade::ScreenAnimations
