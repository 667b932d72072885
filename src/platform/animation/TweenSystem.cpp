#include "platform/animation/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "platform/animation/Easing.h"
#include "platform/animation/IFadeTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace brigade {

namespace {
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

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(_records.begin(), _records.end(),
                                          [](const Record& r) { return r.active && r.target; }));
}

Tween TweenSystem::Start(Property property, Object& owner, Transform* transform, IFadeTarget* fade,
                         const Vector3& from, const Vector3& to, float duration) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
        // Every record can be free or listed at once; keep room for that so
        // releasing and ordering never allocate.
        _free.reserve(_records.capacity());
        _order.reserve(_records.capacity());
    }
    Record& r = _records[index];
    r.active = true;
    r.property = property;
    r.target = Ref<Object>(&owner);
    r.transform = transform;
    r.fade = fade;
    r.from = from;
    r.to = to;
    r.duration = duration;
    r.elapsed = 0;
    r.createdFrame = Time::frameCount();
    r.ease = Easing::Default;
    r.onComplete = nullptr;
    _order.push_back({index, r.generation});
    return Tween(_serial, index, r.generation);
}

TweenSystem::Record* TweenSystem::Find(const Tween& tween) {
    if (tween._index >= _records.size()) return nullptr;
    Record& r = _records[tween._index];
    return r.active && r.generation == tween._generation ? &r : nullptr;
}

TweenSystem::Record* TweenSystem::FindLive(const Tween& tween) {
    Record* r = Find(tween);
    return r && r->target ? r : nullptr;
}

void TweenSystem::Apply(Record& r, float progress) {
    const float e = progress >= 1.0f ? 1.0f : Easing::Evaluate(r.ease, progress);
    const Vector3 value = Vector3::LerpUnclamped(r.from, r.to, e);
    switch (r.property) {
        case Property::Position: r.transform->SetPosition(value); break;
        case Property::LocalPosition: r.transform->SetLocalPosition(value); break;
        case Property::LocalScale: r.transform->SetLocalScale(value); break;
        case Property::Alpha: r.fade->SetAlpha(value.x); break;
    }
}

void TweenSystem::Release(std::uint32_t index) {
    Record& r = _records[index];
    r.active = false;
    ++r.generation;
    r.onComplete = nullptr;
    r.target = nullptr;
    _free.push_back(index);
}

void TweenSystem::Finish(std::uint32_t index) {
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
        const Entry e = _order[i];
        Record& r = _records[e.index];
        if (!r.active || r.generation != e.generation || r.createdFrame == frame) continue;
        if (!r.target) {
            Release(e.index);
            continue;
        }
        r.elapsed += deltaTime;
        const float progress = r.duration > 0.0f ? std::min(r.elapsed / r.duration, 1.0f) : 1.0f;
        Apply(r, progress);
        if (progress >= 1.0f) Finish(e.index);
    }
    std::erase_if(_order, [this](const Entry& e) {
        const Record& r = _records[e.index];
        return !r.active || r.generation != e.generation;
    });
}

void TweenSystem::SceneUnloaded() {
    for (const Entry& e : _order) {
        const Record& r = _records[e.index];
        if (r.active && r.generation == e.generation) Release(e.index);
    }
    _order.clear();
}

}  // namespace brigade
