/*
 * Collects property values with a mask of which ones are set, blends poses together and writes the
 * result to an object. Set is the one place that stores a value and its bit together, and
 * BlendTowards goes through it. ApplyTo reads the mask to touch only what was animated.
 */
#include "platform/animation/ClipPose.h"

#include "platform/animation/IFadeTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace brigade {

void ClipPose::Set(ClipProperty property, float value) {
    _values[static_cast<int>(property)] = value;
    _mask |= Bit(property);
}

void ClipPose::BlendTowards(const ClipPose& other, float weight) {
    for (int i = 0; i < kClipPropertyCount; ++i) {
        const auto p = static_cast<ClipProperty>(i);
        if (!other.Has(p)) continue;
        // Blending 2 towards 6 by 0.25 gives 3. A property that only this pose sets is skipped
        // above and keeps its full value.
        Set(p, Has(p) ? _values[i] + (other._values[i] - _values[i]) * weight : other._values[i]);
    }
}

bool ClipPose::HasAny(ClipProperty first) const {
    const auto f = static_cast<int>(first);
    // Tests three neighbouring bits, so `first` must be an X property with its Y and Z following
    // in the enum: EulerX is 3 and covers bits 3 to 5.
    return (_mask & (7u << f)) != 0;
}

namespace {
// Replaces the axes of `v` that the pose sets, starting at property `x`.
Vector3 Override(const ClipPose& pose, ClipProperty x, Vector3 v) {
    const auto i = static_cast<int>(x);
    if (pose.Has(static_cast<ClipProperty>(i))) v.x = pose.Get(static_cast<ClipProperty>(i));
    if (pose.Has(static_cast<ClipProperty>(i + 1))) v.y = pose.Get(static_cast<ClipProperty>(i + 1));
    if (pose.Has(static_cast<ClipProperty>(i + 2))) v.z = pose.Get(static_cast<ClipProperty>(i + 2));
    return v;
}
}  // namespace

void ClipPose::ApplyTo(Transform& transform) const {
    if (_mask == 0) return;
    // The setters take a whole vector, so axes without a curve are filled from the transform's
    // present value.
    if (HasAny(ClipProperty::PositionX))
        transform.SetLocalPosition(Override(*this, ClipProperty::PositionX, transform.localPosition()));
    if (HasAny(ClipProperty::EulerX))
        transform.SetLocalEulerAngles(Override(*this, ClipProperty::EulerX, transform.localEulerAngles()));
    if (HasAny(ClipProperty::ScaleX))
        transform.SetLocalScale(Override(*this, ClipProperty::ScaleX, transform.localScale()));
    if (Has(ClipProperty::Alpha))
        if (auto* fade = transform.gameObject().GetComponent<IFadeTarget>()) fade->SetAlpha(Get(ClipProperty::Alpha));
}

}  // namespace brigade
