#pragma once
#include <initializer_list>
#include <vector>

#include "platform/animation/Keyframe.h"
#include "platform/animation/WrapMode.h"

namespace brigade {

// A value over time through a list of keys, cubic Hermite between them.
// Keys are kept sorted by time. Decorations evaluate a curve at a phase that
// grows without bound, so the wrap modes decide how the motion repeats.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (time0, value0) to (time1, value1).
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    // Flat at both ends: eases in and out between the two values.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // 0 for a curve without keys; the key's value for a single key.
    float Evaluate(float time) const;

    // Inserts in time order; a key at the time of an existing one replaces it.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }

private:
    float Wrap(float time) const;
    std::vector<Keyframe> _keys;
};

}  // namespace brigade
