#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/navigation/NavMeshInput.h"

namespace brigade {

// Turns a level's ground and footprints into Detour tile data with Recast:
// the ground is rasterised, the footprints are cut out as unwalkable (Recast
// would not fill a closed box by itself), the walkable area is shrunk by the
// agent radius and traced into polygons.
class NavMeshBuilder {
public:
    // Tile data in Detour's allocator, ready for dtNavMesh::init.
    struct TileData {
        struct Free {
            void operator()(unsigned char* bytes) const;
        };
        std::unique_ptr<unsigned char, Free> bytes;
        int size = 0;
    };

    // On failure `out` stays empty and `error` says what was wrong.
    static bool Build(const NavMeshInput& input, TileData& out, std::string& error);

    // Raised whenever a change here changes the tile built from an input,
    // so meshes baked by an older build are refused rather than installed.
    static constexpr std::uint32_t kSettingsVersion = 1;

    // Cells per side beyond which a ground is refused rather than built.
    static constexpr int kMaxCellsPerSide = 2048;
};

}  // namespace brigade
