/*
 * Steps tweens once a frame from a pool of reusable records. Start() fills a record and appends
 * its index and generation to _order; AfterRoutines() walks that list, reads the start value on a
 * tween's first step, applies eased progress and finishes those that reach the end. Release()
 * raises the record's generation, which at once invalidates handles and order entries made for the
 * earlier use. Those dead entries stay in _order until the sweep at the end of the step.
 */
#include "platform/animation/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "platform/animation/Easing.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace brigade {

namespace {
// Starts at 1 because serial 0 marks an empty handle.
std::uint32_t g_nextSerial = 1;
}

TweenSystem::TweenSystem() : _serial(g_nextSerial++) {
    _records.reserve(256);
    _free.reserve(256);
    _order.reserve(256);
}

TweenSystem* TweenSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
}

// A record whose target was destroyed stays active until the next step releases it, so it is left
// out of the count here.
int TweenSystem::activeCount() const {
    return static_cast<int>(
        std::count_if(_records.begin(), _records.end(), [](const Record& r) { return r.active && r.target; }));
}

Tween TweenSystem::Start(Property property, Object& target, Transform* transform, const Vector3& to, float duration) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
        // Room for every record to be free, and for the order to hold each
        // record twice (a finished entry not yet swept beside its reuse), so
        // steady churn of tweens allocates nothing.
        _free.reserve(_records.capacity());
        _order.reserve(2 * _records.capacity());
    }
    // Taken only after the pool has grown, since emplace_back may move the records. The generation
    // is left as Release() set it, while the other fields are overwritten so nothing leaks in from
    // the previous tween.
    Record& r = _records[index];
    r.active = true;
    r.property = property;
    r.target = Ref<Object>(&target);
    r.transform = transform;
    r.getAlpha = nullptr;
    r.setAlpha = nullptr;
    r.started = false;
    r.to = to;
    r.duration = duration;
    r.elapsed = 0;
    r.createdFrame = Time::frameCount();
    r.ease = Easing::Default;
    r.onComplete = nullptr;
    _order.push_back({index, r.generation});
    return Tween(_serial, index, r.generation);
}

// Matches a record even when its target is gone, so that Kill() and Complete() can still free it;
// FindLive() also requires the target.
TweenSystem::Record* TweenSystem::Find(const Tween& tween) {
    if (tween._index >= _records.size()) return nullptr;
    Record& r = _records[tween._index];
    return r.active && r.generation == tween._generation ? &r : nullptr;
}

TweenSystem::Record* TweenSystem::FindLive(const Tween& tween) {
    Record* r = Find(tween);
    return r && r->target ? r : nullptr;
}

Vector3 TweenSystem::Read(const Record& r) const {
    switch (r.property) {
        case Property::Position: return r.transform->position();
        case Property::LocalPosition: return r.transform->localPosition();
        case Property::LocalScale: return r.transform->localScale();
        case Property::Alpha: return {r.getAlpha(*r.target.get()), 0, 0};
    }
    return {};
}

// At progress 1 only the end value is used, so Complete() may call this on a tween that has not
// yet read its start value.
void TweenSystem::Apply(Record& r, float progress) {
    // The end value exactly, not a rounding of it.
    const Vector3 value =
        progress >= 1.0f ? r.to : Vector3::LerpUnclamped(r.from, r.to, Easing::Evaluate(r.ease, progress));
    switch (r.property) {
        case Property::Position: r.transform->SetPosition(value); break;
        case Property::LocalPosition: r.transform->SetLocalPosition(value); break;
        case Property::LocalScale: r.transform->SetLocalScale(value); break;
        case Property::Alpha: r.setAlpha(*r.target.get(), value.x); break;
    }
}

void TweenSystem::Release(std::uint32_t index) {
    Record& r = _records[index];
    r.active = false;
    // If record 3 is freed at generation 1, it becomes generation 2, and a handle holding {3, 1}
    // no longer matches even after the record is reused.
    ++r.generation;
    r.onComplete = nullptr;
    r.target = nullptr;
    _free.push_back(index);
}

void TweenSystem::Finish(std::uint32_t index) {
    // Moved out first because Release() clears the record's callback, and the callback itself may
    // start a tween that takes this very record.
    std::function<void()> callback = std::move(_records[index].onComplete);
    Release(index);
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("a tween's completion failed: {}", e.what());
    } catch (...) {
        Log::Error("a tween's completion failed");
    }
}

void TweenSystem::AfterRoutines(float deltaTime) {
    const int frame = Time::frameCount();
    // Completions may start tweens (appended, and left for the next frame)
    // or end others; records are looked up again after every callback.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, and reached by index, because a completion that starts a tween can make _order
        // reallocate.
        const Entry e = _order[i];
        Record& r = _records[e.index];
        if (!r.active || r.generation != e.generation || r.createdFrame == frame) continue;
        if (!r.target) {
            Release(e.index);
            continue;
        }
        if (!r.started) {
            // Delayed to the first step so that the tween starts from wherever the target stands
            // by then.
            r.from = Read(r);
            r.started = true;
        }
        r.elapsed += deltaTime;
        // With a duration of 0.5 and steps of 0.2, progress runs 0.4, 0.8, then 1.2 cut to 1. A
        // duration of zero or less ends on the first step and avoids the division.
        const float progress = r.duration > 0.0f ? std::min(r.elapsed / r.duration, 1.0f) : 1.0f;
        Apply(r, progress);
        // The record may be reused or moved by the completion, so r must not be touched after
        // this.
        if (progress >= 1.0f) Finish(e.index);
    }
    // Swept after the loop so that indices stay steady during it; the survivors keep their order.
    std::erase_if(_order, [this](const Entry& e) {
        const Record& r = _records[e.index];
        return !r.active || r.generation != e.generation;
    });
}

// Pending completions are dropped without being called. Release() leaves _order alone, so walking
// it here is sound.
void TweenSystem::SceneUnloaded() {
    for (const Entry& e : _order) {
        const Record& r = _records[e.index];
        if (r.active && r.generation == e.generation) Release(e.index);
    }
    _order.clear();
}

}  // namespace brigade
