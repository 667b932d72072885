#pragma once

namespace brigade {

// The shapes a MeshRenderer can show. Each fills the box of its renderer's
// `size`: a box fills it, a sphere is the ellipsoid inside it, and the round
// shapes stand upright along local y (a cone has its point at the top). A
// plane is a flat quad facing up, size.x by size.z, at the box's middle height.
enum class PrimitiveType { Box, Plane, Sphere, Capsule, Cylinder, Cone };

}  // namespace brigade
