#pragma once

namespace brigade {

// The shapes the renderer keeps on the GPU. A capsule has none of its own:
// it is drawn as a cylinder between two spheres so its ends stay round
// whatever its proportions. Characters have coarser round parts of their
// own (head, helmet dome, brim): hundreds of them share the screen and each
// is only a few pixels across.
enum class MeshKind { Box, Plane, Sphere, Cylinder, Cone, Head, Dome, Brim, Count };

}  // namespace brigade
