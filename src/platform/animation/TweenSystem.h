#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/animation/Ease.h"
#include "platform/animation/Tween.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace brigade {

class Transform;

// Runs every tween of the engine: add one with
// engine.AddSystem(std::make_unique<TweenSystem>()) before making tweens.
// Tween records are pooled and reused, so tweening allocates nothing once
// the pool has grown to the most tweens alive at once (a completion
// callback small enough for std::function's inline buffer, such as a
// lambda capturing `this` and one more word, allocates nothing either).
class TweenSystem : public FrameSystem {
public:
    TweenSystem();

    // The current engine's tween system, or null when it has none.
    static TweenSystem* Current();

    void AfterRoutines(float deltaTime) override;
    // The scene's objects are gone, and with them every target.
    void SceneUnloaded() override;

    int activeCount() const;

private:
    friend class Tween;
    enum class Property { Position, LocalPosition, LocalScale, Alpha };
    struct Record {
        std::uint32_t generation = 1;
        bool active = false;
        Property property = Property::Position;
        Ref<Object> target;
        Transform* transform = nullptr;
        Tween::AlphaGetter getAlpha = nullptr;
        Tween::AlphaSetter setAlpha = nullptr;
        bool started = false;
        Vector3 from;
        Vector3 to;
        float duration = 0;
        float elapsed = 0;
        int createdFrame = 0;
        Ease ease = Ease::Linear;
        std::function<void()> onComplete;
    };
    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    Tween Start(Property property, Object& target, Transform* transform, const Vector3& to, float duration);
    Vector3 Read(const Record& record) const;
    Record* Find(const Tween& tween);
    Record* FindLive(const Tween& tween);
    void Apply(Record& record, float progress);
    void Release(std::uint32_t index);
    // Frees the record first, so the completion may start new tweens.
    void Finish(std::uint32_t index);

    std::uint32_t _serial;
    std::vector<Record> _records;
    std::vector<std::uint32_t> _free;
    std::vector<Entry> _order;  // live tweens in the order they were made
};

}  // namespace brigade
