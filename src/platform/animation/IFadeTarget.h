#pragma once

namespace brigade {

// Something drawn with a colour whose alpha a fade tween can drive: UI text
// and images, world-space text and sprite renderers. The implementer is a
// Component, so a fade dies quietly with it.
class IFadeTarget {
public:
    virtual ~IFadeTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace brigade
