/*
 * Keeps a scene's objects and components, calls their hooks and destroys them in batches. New
 * components are listed at once, but OnCreated waits until the outermost build ends;
 * RunPendingStarts then calls OnStart, and CallEach skips a component until that has happened.
 * Destroy only marks and queues a subtree; ProcessDestroyed runs the OnDestroyed hooks and then
 * frees the objects. The component lists stay sorted by _order, which Relist and SweepDestroyed
 * need for their binary searches.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"

namespace brigade {

namespace {
Scene* g_scene = nullptr;
}

// Scenes nest: the one that was current is remembered and becomes current again when this one is
// destroyed.
Scene::Scene() : _previous(g_scene) {
    g_scene = this;
    _objects.reserve(1024);
    _components.reserve(4096);
    for (HookUsers* users : {&_physicsStepUsers, &_frameUsers, &_lateFrameUsers}) users->components.reserve(4096);
    _pendingStart.reserve(1024);
    _pendingDestroy.reserve(256);
    _destroyBatch.reserve(256);
    _subtree.reserve(256);
    _doomed.reserve(256);
}

Scene::~Scene() {
    // Must come before g_scene changes, because the destroy hooks may reach this scene through
    // Scene::Current().
    DestroyAll();
    g_scene = _previous;
}

Scene& Scene::Current() {
    assert(g_scene && "no scene is running");
    return *g_scene;
}

void Scene::ReportException(Component& c, const char* hook, const char* what) {
    Log::Error("{} ({}) failed in {}: {}", c.gameObject().name(), typeid(c).name(), hook, what);
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(std::move(name)));
    GameObject& go = *_objects.back();
    // The build bracket delays OnCreated until the parent is linked. The Transform gives the
    // object its first component, which the destroy code counts on when it reads
    // _components.front().
    BeginBuild();
    go.AddComponent<Transform>();
    if (parent) go.transform().SetParent(parent, false);
    EndBuild();
    return go;
}

GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    // Holds the build open across creation, placement and the template's build function, so
    // OnCreated finds the object complete and in position.
    BeginBuild();
    GameObject& root = CreateGameObject(objectTemplate.name, parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    if (objectTemplate.build) objectTemplate.build(root);
    EndBuild();
    return root;
}

// Only the outermost build records where its components begin. Instantiate makes the depth 1 and
// CreateGameObject inside it 2; the inner EndBuild returns to 1 and awakens nothing.
void Scene::BeginBuild() {
    if (_buildDepth++ == 0) _buildStart = _components.size();
}

void Scene::EndBuild() {
    assert(_buildDepth > 0);
    if (--_buildDepth > 0) return;
    const std::size_t end = _components.size();
    // An OnCreated that instantiates something overwrites _buildStart and may reallocate the list,
    // hence the separate index. Components added past the old end are awakened by their own
    // registration or build.
    for (std::size_t i = _buildStart; i < end; ++i) Awaken(*_components[i]);
    Validate();
}

void Scene::RegisterComponent(Component& c) {
    // Growing _order values mean that appending keeps the lists sorted. A component joins all
    // three hook lists at first; CallEach later drops it from those whose hook is marked empty.
    c._order = _nextOrder++;
    _components.push_back(&c);
    for (HookUsers* users : {&_physicsStepUsers, &_frameUsers, &_lateFrameUsers}) {
        users->components.push_back(&c);
        c._listedHooks |= users->emptyHook;
    }
    if (_buildDepth == 0) {
        Awaken(c);
        Validate();
    }
}

// Checks the list invariants in debug builds and does nothing when NDEBUG is defined.
void Scene::Validate() const {
#ifndef NDEBUG
    // The destroy pass and Relist search these by creation order.
    assert(std::is_sorted(_components.begin(), _components.end(),
                          [](const Component* a, const Component* b) { return a->_order < b->_order; }));
    assert(std::is_sorted(_objects.begin(), _objects.end(),
                          [](const auto& a, const auto& b) { return a->GetInstanceID() < b->GetInstanceID(); }));
    for (const HookUsers* users : {&_physicsStepUsers, &_frameUsers, &_lateFrameUsers}) {
        // One walk of both lists in step: a hook list that skipped back or
        // named a component twice would run its members out of order.
        std::size_t next = 0;
        for (const Component* c : users->components) {
            while (next < _components.size() && _components[next] != c) ++next;
            assert(next < _components.size() && "a hook list is out of creation order or names a stranger");
            ++next;
            assert((c->_listedHooks & users->emptyHook) && "a listed component does not know it is listed");
        }
        // Everything that may do something in the hook is in its list.
        std::size_t listed = 0;
        for (const Component* c : _components) {
            if (c->_listedHooks & users->emptyHook) ++listed;
            assert((!c->_live || (c->_emptyHooks & users->emptyHook) || (c->_listedHooks & users->emptyHook)) &&
                   "a live component is missing from a hook list");
        }
        assert(listed == users->components.size() && "a component believes it is listed but is not");
    }
    // Outside a destroy pass (whose hooks may add components) nothing
    // destroyed is left in the lists.
    if (_destroyBatch.empty())
        for (const Component* c : _components) assert(!c->_destroyed && "a destroyed component outlived its pass");
#endif
}

// A component on an inactive object stays uncreated, so a later call can still awaken it.
void Scene::Awaken(Component& c) {
    if (_buildDepth > 0 || c._destroyed || c._created || !c.gameObject().activeInHierarchy()) {
        return;
    }
    // Set before the hook, so that a call made from inside OnCreated cannot run it twice.
    c._created = true;
    SafeCall(c, "OnCreated", [&c] { c.OnCreated(); });
    c.RefreshLive();
}

void Scene::NoteEnabled(Component& c) {
    // A component enabled twice before its start is queued twice; RunPendingStarts skips the
    // second entry because _started is set by then.
    if (!c._started) _pendingStart.push_back(&c);
    for (HookUsers* users : {&_physicsStepUsers, &_frameUsers, &_lateFrameUsers})
        if (!((c._listedHooks | c._emptyHooks) & users->emptyHook)) Relist(*users, c);
    Validate();
}

// With the cursor at 5, an insertion at index 2 pushes the running component to 6. Moving the
// cursor to 6 as well lets the loop go on to 7 instead of calling the same component again.
void Scene::Relist(HookUsers& users, Component& c) {
    std::vector<Component*>& list = users.components;
    const auto at = FirstFrom(list, c._order);
    const std::size_t index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &c);
    c._listedHooks |= users.emptyHook;
    // In a pass, one that goes back before the one being called is left for
    // the next pass, as it would have been had it stayed in the list.
    if (users.cursor != NO_PASS && index <= users.cursor) ++users.cursor;
}

void Scene::RunPendingStarts() {
    // Index loop: a start may enable or create more components.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        // A component that is not live loses its place here and needs NoteEnabled to queue it
        // again.
        if (c->_started || !c->_live) continue;
        c->_started = true;
        SafeCall(*c, "OnStart", [c] { c->OnStart(); });
    }
    _pendingStart.clear();
}

void Scene::CallPhysicsStep() { CallEach<&Component::OnPhysicsStep>(_physicsStepUsers, "OnPhysicsStep"); }
void Scene::CallFrame() { CallEach<&Component::OnFrame>(_frameUsers, "OnFrame"); }
void Scene::CallLateFrame() { CallEach<&Component::OnLateFrame>(_lateFrameUsers, "OnLateFrame"); }

// Calls one hook on the live, started members in creation order. Those that are to leave are only
// noted in the loop, because erasing there would shift the indices under the cursor.
template <void (Component::*hook)()>
void Scene::CallEach(HookUsers& users, const char* name) {
    bool someLeave = false;
    const std::uint8_t emptyMark = users.emptyHook;
    // Index loop: a hook may create components, which join the end, or wake
    // others, which Relist puts back in their place (moving the cursor on
    // when that is before it).
    for (users.cursor = 0; users.cursor < users.components.size(); ++users.cursor) {
        Component* c = users.components[users.cursor];
        if (!c->_live) {
            someLeave = true;
            continue;
        }
        if (!c->_started) continue;
        SafeCall(*c, name, [c] { (c->*hook)(); });
        someLeave |= (c->_emptyHooks & emptyMark) != 0;
    }
    users.cursor = NO_PASS;
    if (someLeave) {
        std::erase_if(users.components, [&users](Component* c) {
            // Tested afresh, so one that was asleep when passed but has been woken since stays
            // listed.
            const bool leaves = !c->_live || (c->_emptyHooks & users.emptyHook);
            if (leaves) c->_listedHooks &= static_cast<std::uint8_t>(~users.emptyHook);
            return leaves;
        });
        Validate();
    }
}

// Marks the subtree now and leaves hooks and freeing to ProcessDestroyed. Only the root is queued,
// and the pending mark makes a repeated call do nothing.
void Scene::Destroy(GameObject& object) {
    if (object._destroyPending) return;
    // The whole subtree goes with it.
    _subtree.clear();
    _subtree.push_back(&object);
    for (std::size_t i = 0; i < _subtree.size(); ++i) {
        _subtree[i]->_destroyPending = true;
        for (Transform* child : _subtree[i]->transform().children()) _subtree.push_back(&child->gameObject());
    }
    _pendingDestroy.emplace_back(&object);
}

// Walks the subtree again, so children attached since Destroy are included. Its components are all
// marked destroyed before the first OnDestroyed runs, and their memory stays until SweepDestroyed.
void Scene::DestroyNow(GameObject& root) {
    _subtree.clear();
    _subtree.push_back(&root);
    for (std::size_t i = 0; i < _subtree.size(); ++i) {
        _subtree[i]->_destroyPending = true;
        for (Transform* child : _subtree[i]->transform().children()) _subtree.push_back(&child->gameObject());
    }
    // Copy: hooks below may destroy more objects and reuse _subtree. The
    // copy takes the room kept from the last time.
    std::vector<GameObject*> doomed = std::move(_doomed);
    doomed.assign(_subtree.begin(), _subtree.end());
    for (GameObject* go : doomed) {
        // The lowest doomed id and order tell SweepDestroyed where to start searching.
        _doomedObjectsFrom = std::min(_doomedObjectsFrom, go->GetInstanceID());
        for (auto& c : go->_components) {
            c->_destroyed = true;
            _doomedFrom = std::min(_doomedFrom, c->_order);
            _doomedHooks |= c->_listedHooks;
            c->RefreshLive();
        }
    }
    Scheduler& scheduler = Scheduler::Current();
    for (GameObject* go : doomed)
        for (auto& c : go->_components) {
            // A component that never got OnCreated gets no OnDestroyed either.
            if (c->_created) SafeCall(*c, "OnDestroyed", [&c] { c->OnDestroyed(); });
            scheduler.CancelCalls(*c, -1);
            scheduler.StopAll(*c);
        }
    // A surviving parent would otherwise keep a child pointer to freed memory.
    root.transform().Relink(nullptr);
    doomed.clear();
    _doomed = std::move(doomed);
}

// Finds the first component whose _order is at least the given one: among orders 3, 7 and 9, a
// search for 8 lands on 9.
std::vector<Component*>::iterator Scene::FirstFrom(std::vector<Component*>& list, std::uint64_t order) {
    return std::lower_bound(list.begin(), list.end(), order,
                            [](const Component* c, std::uint64_t o) { return c->_order < o; });
}

void Scene::ProcessDestroyed() {
    // OnDestroyed may call Destroy, which fills _pendingDestroy while the swapped batch is being
    // walked; the loop goes on until a round queues nothing new.
    while (!_pendingDestroy.empty()) {
        _destroyBatch.swap(_pendingDestroy);
        // An object queued on its own and then moved under one queued earlier has already gone
        // with it; the _destroyed test keeps its hooks from running twice.
        for (Ref<GameObject>& ref : _destroyBatch)
            if (GameObject* go = ref.get(); go && !go->_components.front()->_destroyed) DestroyNow(*go);
        _destroyBatch.clear();
        SweepDestroyed();
    }
    Validate();
}

// Takes the pointers out of the component lists before erasing the objects, since that frees their
// components.
void Scene::SweepDestroyed() {
    if (_doomedFrom == NO_ORDER) return;
    const auto destroyed = [](const Component* c) { return c->_destroyed; };
    // This list follows the order of enabling, not of creation, so it is scanned whole.
    std::erase_if(_pendingStart, destroyed);
    _components.erase(std::remove_if(FirstFrom(_components, _doomedFrom), _components.end(), destroyed),
                      _components.end());
    for (HookUsers* users : {&_physicsStepUsers, &_frameUsers, &_lateFrameUsers}) {
        if (!(_doomedHooks & users->emptyHook)) continue;
        std::vector<Component*>& list = users->components;
        list.erase(std::remove_if(FirstFrom(list, _doomedFrom), list.end(), destroyed), list.end());
    }
    // Objects are listed in creation order, which is the order of their ids.
    const auto firstObject =
        std::lower_bound(_objects.begin(), _objects.end(), _doomedObjectsFrom,
                         [](const std::unique_ptr<GameObject>& go, int id) { return go->GetInstanceID() < id; });
    _objects.erase(
        std::remove_if(firstObject, _objects.end(),
                       [](const std::unique_ptr<GameObject>& go) { return go->_components.front()->_destroyed; }),
        _objects.end());
    _doomedObjectsFrom = std::numeric_limits<int>::max();
    _doomedFrom = NO_ORDER;
    _doomedHooks = 0;
}

// Queues only roots, since Destroy takes their children along.
void Scene::DestroyAll() {
    for (const auto& go : _objects)
        if (!go->transform().parent()) Destroy(*go);
    ProcessDestroyed();
}

GameObject& Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Scene::Current().Instantiate(objectTemplate, position, rotation, parent);
}

void Destroy(GameObject& object) { Scene::Current().Destroy(object); }

// Null is accepted and ignored.
void Destroy(GameObject* object) {
    if (object) Scene::Current().Destroy(*object);
}

}  // namespace brigade
