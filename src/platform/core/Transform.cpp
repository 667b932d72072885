/*
 * Turns local values into world poses by walking up the parents, and world values into local ones
 * by undoing each parent in turn. Setters go through Store, which marks the subtree stale, and the
 * next world read walks again and keeps the result. Even const reads therefore write the kept pose
 * and its marks.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"

namespace brigade {

namespace {
// Divides per axis, with 0 where the divisor is 0 instead of infinity or NaN: (4, 6, 5) by (2, 3,
// 0) gives (2, 2, 0).
Vector3 Divide(const Vector3& v, const Vector3& s) {
    auto safe = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = local;
    // Each level scales, then rotates, then moves: with scale 2, position 3 and no rotation, a
    // local x of 1 becomes 5.
    for (const Transform* t = this; t; t = t->_parent)
        p = t->_localPosition + t->_localRotation * Vector3::Scale(t->_localScale, p);
    return p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The recursion undoes the outermost parent first; each level then reverses the steps of
    // TransformPoint, so an x of 5 gives (5 - 3) / 2 = 1.
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    return Divide(Quaternion::Inverse(_localRotation) * (p - _localPosition), _localScale);
}

void Transform::SetPosition(const Vector3& p) {
    Store(_localPosition, _parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    Store(_localRotation, _parent ? (Quaternion::Inverse(_parent->rotation()) * q).normalized() : q);
}

void Transform::MarkSubtreeStale() {
    _worldFresh = false;
    _subtreeStale = true;
    for (Transform* child : _children)
        if (!child->_subtreeStale) child->MarkSubtreeStale();
}

void Transform::WalkWorldPose() const {
    // The position is the local one carried out through each parent in turn,
    // as TransformPoint does: the rounding the game has always had.
    WorldPose pose{_localPosition, _localRotation, _localScale};
    for (const Transform* t = _parent; t; t = t->_parent) {
        pose.position = t->_localPosition + t->_localRotation * Vector3::Scale(t->_localScale, pose.position);
        pose.rotation = t->_localRotation * pose.rotation;
        pose.scale = Vector3::Scale(t->_localScale, pose.scale);
    }
    _world = pose;
    _worldFresh = true;
    // No subtree up to the root is wholly stale any more, so the next change
    // above must come down to this transform again.
    for (const Transform* t = this; t && t->_subtreeStale; t = t->_parent) t->_subtreeStale = false;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // Points closer than about 1e-6 units give no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    for (Transform* t = newParent; t; t = t->_parent)
        if (t == this) return;  // would make a loop
    // The world pose must be read before Relink, after which these calls would give the pose under
    // the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Relink(newParent);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 6 under a parent of world scale 2 becomes a local scale of 3.
        SetLocalScale(_parent ? Divide(worldScale, _parent->lossyScale()) : worldScale);
    }
    gameObject().RefreshHierarchyActivity();
}

void Transform::Relink(Transform* newParent) {
    if (_parent) {
        [[maybe_unused]] const auto removed = std::erase(_parent->_children, this);
        assert(removed == 1 && "a child is listed exactly once by its parent");
    }
    _parent = newParent;
    // The transform becomes the last of its new siblings; with a null parent it is a root and is
    // listed nowhere here.
    if (_parent) _parent->_children.push_back(this);
    Moved();
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetAsFirstSibling() {
    if (!_parent) return;
    std::vector<Transform*>& siblings = _parent->_children;
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    // The other siblings keep their order: moving c in a, b, c gives c, a, b. No pose depends on
    // it, so nothing is marked stale.
    std::rotate(siblings.begin(), at, at + 1);
}

// Looks at direct children only and returns the first match.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : _children)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

// A transform counts as a child of itself, and the depth does not matter.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

}  // namespace brigade
