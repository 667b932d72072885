#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace brigade {

// The authored description of an animation controller, written once per
// object template and shared by every copy (see AnimatorController::Create).

struct AnimatorParameterData {
    std::string name{};
    bool defaultValue = false;
};

struct AnimatorStateData {
    std::string name{};
    // Its length, looping and any curves it drives.
    AnimationClip motion{};
};

// Holds while the boolean parameter has this value.
struct AnimatorConditionData {
    std::string parameter{};
    bool value = true;
};

// Leaves `from` (or any state when `from` is empty) for `to` once every
// condition holds and, when `exitTime` is not negative, the state has played
// at least that fraction of its length. `duration` is the cross-fade in seconds.
struct AnimatorTransitionData {
    std::string from{};
    std::string to{};
    std::vector<AnimatorConditionData> conditions{};
    float duration = 0;
    float exitTime = -1;
};

struct AnimatorLayerData {
    std::string name{};
    std::vector<AnimatorStateData> states{};
    // Empty: the first state.
    std::string defaultState{};
    // Checked in this order; the first that can fire does.
    std::vector<AnimatorTransitionData> transitions{};
};

struct AnimatorControllerData {
    std::string name{};
    std::vector<AnimatorParameterData> parameters{};
    std::vector<AnimatorLayerData> layers{};
};

}  // namespace brigade
