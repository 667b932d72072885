/*
 * Turns an authored description into the indexed form that animators run on. Create copies the
 * parameters, then builds each layer from its states, its default state and its transitions,
 * looking names up with ParameterIndex and StateIndex. Faulty entries are logged and dropped or
 * replaced, so the stored state and parameter indices are valid and can be used without further
 * checks.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/Log.h"

namespace brigade {

int AnimatorController::Layer::StateIndex(std::string_view stateName) const {
    // The first match wins, so a second state with the same name cannot be reached by name.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view parameter) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Create(const AnimatorControllerData& data) {
    auto c = std::make_shared<AnimatorController>();
    c->_name = data.name;
    // Parameters must be in place before the layers, because conditions are resolved through
    // ParameterIndex on this same object.
    c->_parameters = data.parameters;
    for (const AnimatorLayerData& layerData : data.layers) {
        if (layerData.states.empty()) {
            Log::Error("animator controller '{}': layer '{}' has no states and is left out", data.name, layerData.name);
            // Later layers move down to fill the gap: if the first of three is dropped, the second
            // becomes layer 0.
            continue;
        }
        Layer layer;
        layer.name = layerData.name;
        layer.states = layerData.states;
        if (!layerData.defaultState.empty()) {
            layer.defaultState = layer.StateIndex(layerData.defaultState);
            if (layer.defaultState < 0) {
                Log::Error("animator controller '{}': layer '{}' has no default state '{}'; using '{}'", data.name,
                           layer.name, layerData.defaultState, layer.states.front().name);
                layer.defaultState = 0;
            }
        }
        for (const AnimatorTransitionData& t : layerData.transitions) {
            Transition resolved;
            resolved.duration = t.duration;
            resolved.exitTime = t.exitTime;
            resolved.from = t.from.empty() ? -1 : layer.StateIndex(t.from);
            resolved.to = layer.StateIndex(t.to);
            bool ok = true;
            // An index of -1 alone is ambiguous: an empty name means any state, while a name that
            // was not found is a fault. Without this check a misspelt state would turn into a
            // transition from every state.
            if (!t.from.empty() && resolved.from < 0) {
                Log::Error("animator controller '{}': layer '{}' has no state '{}' to leave", data.name, layer.name,
                           t.from);
                // Checking goes on after a fault, so one run reports everything wrong with the
                // transition.
                ok = false;
            }
            if (resolved.to < 0) {
                Log::Error("animator controller '{}': layer '{}' has no state '{}' to enter", data.name, layer.name,
                           t.to);
                ok = false;
            }
            for (const AnimatorConditionData& cond : t.conditions) {
                const int p = c->ParameterIndex(cond.parameter);
                if (p < 0) {
                    Log::Error("animator controller '{}': a transition to '{}' tests the unknown parameter '{}'",
                               data.name, t.to, cond.parameter);
                    ok = false;
                }
                // An unknown parameter adds -1 here, but `ok` is then false and the whole
                // transition is discarded.
                resolved.conditions.emplace_back(p, cond.value);
            }
            if (ok) layer.transitions.push_back(std::move(resolved));
        }
        c->_layers.push_back(std::move(layer));
    }
    return c;
}

}  // namespace brigade
