#pragma once

namespace brigade {

// The shapes the renderer keeps on the GPU. A capsule has none of its own:
// it is drawn as a cylinder between two spheres so its ends stay round
// whatever its proportions. The small sphere and cylinder have fewer facets,
// for round things only a few pixels across: characters' heads and helmet
// brims, and the city's round shapes far from the camera. The helmet's dome
// is a small half sphere.
enum class MeshKind { Box, Plane, Sphere, Cylinder, Cone, SmallSphere, Dome, SmallCylinder, Count };

}  // namespace brigade
