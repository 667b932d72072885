#pragma once
#include <concepts>
#include <cstdint>
#include <functional>

#include "platform/animation/Ease.h"
#include "platform/core/Object.h"
#include "platform/core/Vector3.h"

namespace brigade {

class Transform;
class TweenSystem;

// What a fade can drive: an object with an alpha, such as UI text and
// images or world-space text and sprites (IFadeTarget qualifies).
template <class T>
concept FadeTarget = std::derived_from<T, Object> && requires(T& t, float alpha) {
    { t.GetAlpha() } -> std::convertible_to<float>;
    t.SetAlpha(alpha);
};

// A handle to a running tween. Tweens run on the engine's TweenSystem with
// scaled time, one step per frame after routines, starting the frame after
// they are made; the start value is read at that first step, so what other
// tweens settle in the meantime is where it starts from. Without a
// named easing a tween uses Easing::Default. A tween whose target is
// destroyed stops without calling its completion. A handle outlives its
// tween safely: once the tween has finished, IsActive() is false and
// Complete() and Kill() do nothing.
class Tween {
public:
    Tween() = default;

    static Tween Move(Transform& target, const Vector3& to, float duration);
    static Tween LocalMove(Transform& target, const Vector3& to, float duration);
    // Local scale.
    static Tween Scale(Transform& target, const Vector3& to, float duration);
    static Tween Scale(Transform& target, float to, float duration) {
        return Scale(target, Vector3{to, to, to}, duration);
    }
    template <FadeTarget T>
    static Tween Fade(T& target, float alpha, float duration) {
        return Fade(
            target, alpha, duration, [](Object& o) { return static_cast<float>(static_cast<T&>(o).GetAlpha()); },
            [](Object& o, float a) { static_cast<T&>(o).SetAlpha(a); });
    }

    // Both return the same handle, for chaining.
    Tween SetEase(Ease ease) const;
    // Runs once when the tween reaches its end, or from Complete().
    Tween OnComplete(std::function<void()> callback) const;

    bool IsActive() const;
    // Jumps to the end value and runs the completion.
    void Complete() const;
    // Stops where it is, without the completion.
    void Kill() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    Tween(std::uint32_t system, std::uint32_t index, std::uint32_t generation)
        : _system(system), _index(index), _generation(generation) {}
    using AlphaGetter = float (*)(Object&);
    using AlphaSetter = void (*)(Object&, float);
    static Tween Fade(Object& target, float alpha, float duration, AlphaGetter getAlpha, AlphaSetter setAlpha);
    TweenSystem* System() const;

    std::uint32_t _system = 0;  // 0: empty handle
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace brigade
