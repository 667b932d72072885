#pragma once
#include <optional>

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace brigade::TriggerOverlap {

// Whether two volumes of a trigger pair overlap, worked out directly for a
// sphere against a sphere, a box or a capsule, and for two boxes (a jet's
// volume in a building's detector): a trigger only needs a yes or no, and
// Bullet's general path (GJK or its box detector, and a contact manifold)
// costs about a microsecond a pair each step for the same answer. Touching is not
// overlapping, as with a manifold point that must lie at a negative
// distance. Nullopt for any other pair of shapes, which Bullet then handles.
std::optional<bool> Test(const btCollisionObject& a, const btCollisionObject& b);
// The same for two shapes placed in the world, such as a part of a compound.
std::optional<bool> Test(const btCollisionShape& a, const btTransform& frameA, const btCollisionShape& b,
                         const btTransform& frameB);

}  // namespace brigade::TriggerOverlap
