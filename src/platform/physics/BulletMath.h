#pragma once
#include <LinearMath/btTransform.h>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

// Conversions between our value types and Bullet's. Both use the same
// quaternion algebra, so rotations carry over unchanged.
namespace brigade::bullet {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace brigade::bullet
