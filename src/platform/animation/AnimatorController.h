#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorControllerData.h"

namespace brigade {

// An animation controller ready to run: the authored description with every
// state and parameter name resolved to an index. Made once per template and
// shared by all the animators that use it.
class AnimatorController {
public:
    struct Transition {
        int from = -1;  // -1: from any state
        int to = 0;
        std::vector<std::pair<int, bool>> conditions;  // parameter index, wanted value
        float duration = 0;
        float exitTime = -1;
    };
    struct Layer {
        std::string name;
        std::vector<AnimatorStateData> states;
        int defaultState = 0;
        std::vector<Transition> transitions;
        int StateIndex(std::string_view stateName) const;
    };

    // A name that does not resolve is reported with the controller's name and
    // the fault; the transition that used it is left out, a layer without
    // states is dropped, and an unknown default state falls back to the first.
    static std::shared_ptr<const AnimatorController> Create(const AnimatorControllerData& data);

    const std::string& name() const { return _name; }
    int ParameterIndex(std::string_view parameter) const;
    int parameterCount() const { return static_cast<int>(_parameters.size()); }
    const AnimatorParameterData& parameter(int index) const { return _parameters[static_cast<std::size_t>(index)]; }
    int layerCount() const { return static_cast<int>(_layers.size()); }
    const Layer& layer(int index) const { return _layers[static_cast<std::size_t>(index)]; }

private:
    std::string _name;
    std::vector<AnimatorParameterData> _parameters;
    std::vector<Layer> _layers;
};

}  // namespace brigade
