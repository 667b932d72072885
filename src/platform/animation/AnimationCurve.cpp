/*
 * Builds a sorted list of keys and reads a value from it at a given time. Evaluate first lets Wrap
 * bring the time into the range of the keys, then finds the two keys around it and blends their
 * values and tangents. The constructor and both factories add their keys through AddKey, which
 * keeps the order that the binary searches rely on.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace brigade {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    const float span = time1 - time0;
    const float slope = span != 0.0f ? (value1 - value0) / span : 0.0f;
    return AnimationCurve{{time0, value0, slope, slope}, {time1, value1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return AnimationCurve{{time0, value0, 0, 0}, {time1, value1, 0, 0}};
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto at =
        std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    // Replacing on an equal time keeps all key times distinct, so a segment in Evaluate never has
    // zero width to divide by.
    if (at != _keys.end() && at->time == key.time)
        *at = key;
    else
        _keys.insert(at, key);
}

float AnimationCurve::Wrap(float time) const {
    const float first = _keys.front().time;
    const float last = _keys.back().time;
    const float span = last - first;
    const bool before = time < first;
    if (!before && time <= last) return time;
    const WrapMode mode = before ? preWrapMode : postWrapMode;
    if (mode == WrapMode::Clamp || span <= 0.0f) return before ? first : last;
    // Keys need not start at 0, so the time is wrapped relative to the first key and then shifted
    // back.
    if (mode == WrapMode::Loop) return first + Mathf::Repeat(time - first, span);
    return first + Mathf::PingPong(time - first, span);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (_keys.size() == 1 || std::isnan(time)) return _keys.front().value;
    const float t = Wrap(time);
    // First key strictly after t; the segment is the one before it.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == _keys.begin()) return next->value;
    // The last key has no segment after it, so a time exactly on it ends here with its value.
    if (next == _keys.end()) return _keys.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // A non-finite tangent on either side makes the segment a step that holds the left key's value
    // until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second while s runs from 0 to 1, so they are scaled by the segment's
    // width dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace brigade
