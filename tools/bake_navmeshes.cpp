// Bakes the navigation mesh of every level of a resources folder into its
// NavMeshes/ folder, so a level start installs the mesh instead of building
// it. Run scripts/bake-navmeshes after editing a level.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/CityBuilder.h"
#include "content/LevelFile.h"
#include "platform/core/Resources.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshBuilder.h"

int main(int argc, char** argv) {
    using namespace brigade;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCES_DIR\n", argv[0]);
        return 2;
    }
    Resources::SetRoot(argv[1]);
    const std::filesystem::path folder = Resources::Root() / "NavMeshes";
    std::filesystem::create_directories(folder);
    int failures = 0;
    for (const std::string& level : Resources::ListNames("Levels", ".json")) {
        ContentFault contentFault;
        std::shared_ptr<const CityPlan> plan = LevelFile::Load("Levels/" + level, contentFault);
        std::string fault;
        NavMeshBuilder::TileData tile;
        // Levels stand at the origin of the scene.
        const NavMeshInput input = plan ? CityBuilder::NavMeshInputOf(*plan, Vector3::zero()) : NavMeshInput{};
        const std::filesystem::path file = Resources::Root() / CityBuilder::BakedNavMeshName(level);
        if (!plan)
            fault = contentFault.Message();
        else if (NavMeshBuilder::Build(input, tile, fault))
            NavMeshBake::Write(file, input, tile, fault);
        if (fault.empty()) {
            std::printf("%s: %d bytes of tile\n", file.string().c_str(), tile.size);
        } else {
            std::fprintf(stderr, "%s: not baked: %s\n", level.c_str(), fault.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
