#pragma once
#include <cstring>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace brigade {

// Position, rotation and scale of a game object, and its place in the
// hierarchy. Every game object has exactly one, as its first component.
//
// The world pose is kept, and read again only after a change of this
// transform or of one above it. What is kept is what one walk up the
// hierarchy gives, from this transform's local values out to the root, never
// a composition with the parent's kept pose: that would round differently,
// and the physics compares poses exactly. Every write of a local value or of
// the parent marks the transform and everything under it; the mark stops at
// a transform whose whole subtree is marked already (`_subtreeStale`), which
// a read clears on its way up, since the transform it reads is fresh again.
class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) { Store(_localPosition, p); }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) { Store(_localRotation, q); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) { Store(_localScale, s); }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // The world pose, all three parts from the same walk up the hierarchy.
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    WorldPose worldPose() const {
        if (!_worldFresh) WalkWorldPose();
        return _world;
    }
    Vector3 position() const { return worldPose().position; }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const { return worldPose().rotation; }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return worldPose().scale; }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target) { LookAt(target.position()); }
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }

    Transform* parent() const { return _parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children[static_cast<std::size_t>(index)]; }
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    // First among its siblings, so it is drawn (and its children) before them.
    void SetAsFirstSibling();
    Transform* Find(std::string_view childName) const;
    bool IsChildOf(const Transform& other) const;

private:
    friend class Scene;
    // A local value or the parent changed: this world pose and all those
    // under it must be walked again.
    void Moved() {
        if (!_subtreeStale) MarkSubtreeStale();
    }
    // Writes a local value. The very same bits again (a body at rest, an
    // agent standing still) change no pose, so the kept ones stay.
    template <class T>
    void Store(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        Moved();
    }
    void MarkSubtreeStale();
    void WalkWorldPose() const;
    // Changes the parent, local values as they are (SetParent's last step,
    // and the scene's when it destroys a subtree).
    void Relink(Transform* newParent);

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale = Vector3::one();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable WorldPose _world;
    mutable bool _worldFresh = false;
    // This transform and every one under it wait for a walk.
    mutable bool _subtreeStale = true;
};

}  // namespace brigade
