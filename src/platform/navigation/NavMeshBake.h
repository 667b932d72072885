#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshInput.h"

namespace brigade {

// A navigation mesh baked ahead of time: the exact input and the Detour tile
// data built from it, so a level start installs the tile instead of building
// it again. The file holds a magic, its format version, the builder's
// settings version, the input, the tile and a checksum of all before it;
// numbers are little-endian. Anything that does not add up is refused.
class NavMeshBake {
public:
    static constexpr char kMagic[8] = {'B', 'R', 'G', 'N', 'A', 'V', 'M', '1'};
    static constexpr std::uint32_t kFormatVersion = 1;

    static std::vector<unsigned char> Encode(const NavMeshInput& input, const NavMeshBuilder::TileData& tile);
    // The tile of `bytes` when they are whole and were baked from exactly
    // `input`; otherwise `out` stays empty and `fault` says what is wrong.
    static bool Decode(const std::vector<unsigned char>& bytes, const NavMeshInput& input,
                       NavMeshBuilder::TileData& out, std::string& fault);

    static bool Write(const std::filesystem::path& file, const NavMeshInput& input,
                      const NavMeshBuilder::TileData& tile, std::string& fault);
    static bool Read(const std::filesystem::path& file, const NavMeshInput& input, NavMeshBuilder::TileData& out,
                     std::string& fault);
};

}  // namespace brigade
