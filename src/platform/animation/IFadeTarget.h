#pragma once

namespace brigade {

// Something drawn with a colour whose alpha can be animated: UI text and
// images, world-space text and sprite renderers. An animation clip's Alpha
// curve drives the IFadeTarget on its object; fade tweens take any component
// with GetAlpha/SetAlpha, this interface included.
class IFadeTarget {
public:
    virtual ~IFadeTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace brigade
