#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/InstanceId.h"
#include "platform/core/Object.h"

namespace brigade {

class Component;
class Transform;
class Scene;
class GameObject;

using ObjectId = InstanceId<GameObject>;

// A scene object: name, tag, physics layer, active flag, one Transform and
// an ordered list of components. Objects are created through the scene
// (Scene::CreateGameObject or Instantiate) and owned by it.
class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& transform() const { return *_transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    // Destroy() has been called; the object goes at the end of the frame.
    bool IsDestroyed() const { return _destroyPending; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    std::size_t childCount() const;
    GameObject& child(std::size_t index) const;

    // First active object with the tag, in creation order, or null.
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

    // Recomputes activeInHierarchy for this object and its children after a
    // change of activity or parent, and runs the enable/disable hooks.
    void RefreshHierarchyActivity();

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    const GameObject* ParentObject() const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace brigade

namespace brigade {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (std::size_t i = 0; i < childCount(); ++i)
        if (T* t = child(i).GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents<T>(out);
    for (std::size_t i = 0; i < childCount(); ++i) child(i).GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace brigade

#include "platform/core/Transform.h"
