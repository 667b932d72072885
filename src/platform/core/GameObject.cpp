/*
 * Keeps each object's activity in line with its parents and ties new components to the scene.
 * SetActive changes only the object's own flag; RefreshHierarchyActivity combines it with the
 * parent's result, updates the components, then descends to the children. Tag lookups walk the
 * current scene's objects one by one.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"

namespace brigade {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

const GameObject* GameObject::ParentObject() const {
    Transform* p = _transform->parent();
    return p ? &p->gameObject() : nullptr;
}

std::size_t GameObject::childCount() const { return _transform->children().size(); }
GameObject& GameObject::child(std::size_t index) const { return _transform->children()[index]->gameObject(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _components.push_back(std::move(component));
    // The first component attached is taken as the Transform by an unchecked cast, so a Transform
    // must be added before anything else.
    if (!_transform) _transform = static_cast<Transform*>(c);
    Scene::Current().RegisterComponent(*c);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    RefreshHierarchyActivity();
}

void GameObject::RefreshHierarchyActivity() {
    const GameObject* parent = ParentObject();
    bool now = _activeSelf && (!parent || parent->_activeInHierarchy);
    // An unchanged result ends the walk: below an inactive parent, switching a child's own flag
    // runs no hooks and leaves its subtree alone. The children read the value stored next, so it
    // must be set before the descent.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    Scene& scene = Scene::Current();
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (now) {
            scene.Awaken(*c);
        } else {
            // Routines belong to active objects; delayed calls carry on.
            Scheduler::Current().StopAll(*c);
        }
        c->RefreshLive();
    }
    for (std::size_t i = 0; i < _transform->children().size(); ++i)
        _transform->children()[i]->gameObject().RefreshHierarchyActivity();
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& go : Scene::Current().objects())
        if (go->_activeInHierarchy && !go->_destroyPending && go->_tag == tag) return go.get();
    return nullptr;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    for (const auto& go : Scene::Current().objects())
        if (go->_activeInHierarchy && !go->_destroyPending && go->_tag == tag) out.push_back(go.get());
}

}  // namespace brigade
