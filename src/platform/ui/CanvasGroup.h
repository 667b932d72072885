#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace brigade {

// Fades a whole UI subtree at once: every graphic under the group's object
// draws with its own alpha times the alphas of the groups above it, so the
// elements' own fades (a counter's bump, a banner) keep working inside it.
// A subtree whose group alpha is 0 is neither drawn nor tapped.
class CanvasGroup : public Component {
public:
    float GetAlpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

    // The groups that are active and enabled, in no particular order. A
    // screen holds a handful, so the canvas looks an object's group up here
    // rather than casting every component of every UI object each frame.
    static const std::vector<CanvasGroup*>& enabledGroups();
    // The product of the enabled groups on this very object (1 without any).
    static float AlphaOn(const GameObject& object);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _alpha = 1;
};

}  // namespace brigade
