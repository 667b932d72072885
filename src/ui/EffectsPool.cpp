/*
 * Fills two fixed sets of inactive objects at start and lends them out by activating them. The
 * active flag is the only record of use: nothing is handed back by a call, and an entry is free
 * again as soon as its object is switched off. Both kinds share one search, TakeFree; messages are
 * also attached to the camera found in OnCreated.
 */
#include "ui/EffectsPool.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/effects/ParticleSystem.h"
#include "ui/Message.h"
#include "world/SceneResources.h"

namespace brigade {

namespace {
// Makes `count` inactive copies of a template whose root carries a T.
template <class T>
void Fill(std::vector<Ref<T>>& entries, const ObjectTemplate& objectTemplate, int count, const char* what) {
    for (int i = 0; i < count; ++i) {
        GameObject& copy = Instantiate(objectTemplate);
        copy.SetActive(false);
        T* component = copy.GetComponent<T>();
        // Every copy comes from the same template, so if the first lacks the component the rest
        // would too; the copy is removed and filling ends.
        if (!component) {
            Log::Error("the {} template \"{}\" has no {} on its root; the pool stays empty", what, objectTemplate.name,
                       what);
            Destroy(copy);
            return;
        }
        entries.emplace_back(component);
    }
}
}  // namespace

void EffectsPool::OnCreated() {
    instance = this;
    if (Camera* camera = Camera::main()) _mainCameraTransform = &camera->transform();
}

void EffectsPool::OnStart() {
    SceneResources* resources = SceneResources::instance.get();
    if (!resources) {
        Log::Error("{}: no scene resources to fill the effects pool from", gameObject().name());
        return;
    }
    Fill(_messages, resources->ScoreMessage(), MESSAGE_COUNT, "score message");
    Fill(_drops, resources->Drops(), DROPS_COUNT, "drops");
}

// Sets taken only when it has activated and moved an entry. The fallback to the first entry leaves
// it false, so the caller can tell a fresh one from one still in use.
template <class T>
T* EffectsPool::TakeFree(const std::vector<Ref<T>>& entries, const Vector3& position, bool& taken) {
    taken = false;
    for (const Ref<T>& entry : entries) {
        T* candidate = entry.get();
        // Entries whose object has been destroyed are skipped, as are those in use.
        if (!candidate || candidate->gameObject().activeSelf()) continue;
        candidate->gameObject().SetActive(true);
        candidate->transform().SetPosition(position);
        taken = true;
        return candidate;
    }
    return entries.empty() ? nullptr : entries.front().get();
}

int EffectsPool::MessagesInUse() const {
    int n = 0;
    for (const Ref<Message>& entry : _messages)
        if (const Message* message = entry.get(); message && message->gameObject().activeSelf()) ++n;
    return n;
}

Message* EffectsPool::ActivateMessage(const Vector3& position) {
    bool taken = false;
    // A message already in use keeps its place and parent; attaching is only for one just taken.
    Message* message = TakeFree(_messages, position, taken);
    // Carried by the camera so that it floats on screen while the view moves.
    if (taken && _mainCameraTransform) message->transform().SetParent(_mainCameraTransform.get(), true);
    return message;
}

ParticleSystem* EffectsPool::ActivateDrops(const Vector3& position) {
    bool taken = false;
    return TakeFree(_drops, position, taken);
}

}  // namespace brigade
