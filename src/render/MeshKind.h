#pragma once

namespace brigade {

// The shapes the renderer keeps on the GPU. A capsule has none of its own:
// it is drawn as a cylinder between two spheres so its ends stay round
// whatever its proportions. The dome is the top half of a sphere (helmets).
enum class MeshKind { Box, Plane, Sphere, Cylinder, Cone, Dome, Count };

}  // namespace brigade
