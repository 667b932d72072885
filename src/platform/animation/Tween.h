#pragma once
#include <concepts>
#include <cstdint>
#include <functional>

#include "platform/animation/Ease.h"
#include "platform/animation/IFadeTarget.h"
#include "platform/core/Object.h"
#include "platform/core/Vector3.h"

namespace brigade {

class Transform;
class TweenSystem;

// A handle to a running tween. Tweens run on the engine's TweenSystem with
// scaled time, one step per frame after routines, starting the frame after
// they are made; the start value is read when the tween is made. Without a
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
    static Tween Scale(Transform& target, float to, float duration) { return Scale(target, Vector3{to, to, to}, duration); }
    template <class T>
        requires std::derived_from<T, IFadeTarget> && std::derived_from<T, Object>
    static Tween Fade(T& target, float alpha, float duration) {
        return Fade(static_cast<Object&>(target), static_cast<IFadeTarget&>(target), alpha, duration);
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
    static Tween Fade(Object& owner, IFadeTarget& target, float alpha, float duration);
    TweenSystem* System() const;

    std::uint32_t _system = 0;  // 0: empty handle
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace brigade
