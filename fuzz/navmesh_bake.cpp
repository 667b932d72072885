// Baked navigation meshes: any bytes give either the tile of the expected
// input or one fault, never both, never neither; a tile that loads is the
// one the bytes carry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/navigation/NavMeshBake.h"

using namespace brigade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input the corpus seed was baked from.
    NavMeshInput input;
    input.groundSize = {20, 20};
    input.footprints = {{{3, 0, 2}, {4, 6}, 30}};
    const std::vector<unsigned char> bytes(data, data + size);
    NavMeshBuilder::TileData tile;
    std::string fault;
    const bool ok = NavMeshBake::Decode(bytes, input, tile, fault);
    FUZZ_CHECK(ok == fault.empty());
    FUZZ_CHECK(ok == static_cast<bool>(tile.bytes));
    if (ok) FUZZ_CHECK(NavMeshBake::Encode(input, tile) == bytes);
    return 0;
}
