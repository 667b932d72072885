#pragma once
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

private:
    float _alpha = 1;
};

}  // namespace brigade
