/*
 * Turns each tween request into a record on the current engine's TweenSystem and hands back a
 * small handle of serial, index and generation. Handle methods look that record up again through
 * System() and Find(), so a stale or empty handle resolves to null and the call does nothing.
 * Without a TweenSystem, the makers log an error and return an empty handle.
 */
#include "platform/animation/Tween.h"

#include "platform/animation/TweenSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace brigade {

namespace {
TweenSystem* SystemOrComplain() {
    TweenSystem* system = TweenSystem::Current();
    if (!system) Log::Error("a tween was asked for but the engine has no TweenSystem; it does not run");
    return system;
}
}  // namespace

// The target goes in twice: as an Object, whose reference shows when it is destroyed, and as the
// Transform to read and write.
Tween Tween::Move(Transform& target, const Vector3& to, float duration) {
    TweenSystem* s = SystemOrComplain();
    if (!s) return {};
    return s->Start(TweenSystem::Property::Position, target, &target, to, duration);
}

Tween Tween::LocalMove(Transform& target, const Vector3& to, float duration) {
    TweenSystem* s = SystemOrComplain();
    if (!s) return {};
    return s->Start(TweenSystem::Property::LocalPosition, target, &target, to, duration);
}

Tween Tween::Scale(Transform& target, const Vector3& to, float duration) {
    TweenSystem* s = SystemOrComplain();
    if (!s) return {};
    return s->Start(TweenSystem::Property::LocalScale, target, &target, to, duration);
}

Tween Tween::Fade(Object& target, float alpha, float duration, AlphaGetter getAlpha, AlphaSetter setAlpha) {
    TweenSystem* s = SystemOrComplain();
    if (!s) return {};
    Tween t = s->Start(TweenSystem::Property::Alpha, target, nullptr, Vector3{alpha, 0, 0}, duration);
    // Start() has just made this record, so the lookup succeeds. Both accessors must be set before
    // the first step, which reads the starting alpha.
    TweenSystem::Record* r = s->Find(t);
    r->getAlpha = getAlpha;
    r->setAlpha = setAlpha;
    return t;
}

// Comparing serials keeps a handle from one system from reaching a record of another that happens
// to share its index and generation.
TweenSystem* Tween::System() const {
    if (_system == 0) return nullptr;
    TweenSystem* s = TweenSystem::Current();
    return s && s->_serial == _system ? s : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenSystem* s = System())
        if (auto* r = s->Find(*this)) r->ease = ease;
    return *this;
}

// A tween holds one callback, so a second call replaces the first.
Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenSystem* s = System())
        if (auto* r = s->Find(*this)) r->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    TweenSystem* s = System();
    return s && s->FindLive(*this);
}

void Tween::Complete() const {
    TweenSystem* s = System();
    if (!s) return;
    TweenSystem::Record* r = s->Find(*this);
    if (!r) return;
    // With the target destroyed there is nothing to write to, so the record is freed and its
    // callback dropped.
    if (!r->target) {
        s->Release(_index);
        return;
    }
    // The end value is written first, so the completion sees it, and because Finish() frees the
    // record.
    s->Apply(*r, 1.0f);
    s->Finish(_index);
}

void Tween::Kill() const {
    TweenSystem* s = System();
    if (s && s->Find(*this)) s->Release(_index);
}

}  // namespace brigade
