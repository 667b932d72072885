/*
 * Checks that a baked tile is used only when it is intact and belongs to the input at hand.
 * NavMeshBuilder makes a tile, and NavMeshBake packs it together with its input and gives it back
 * only if header, length, checksum and input all agree. NavMesh::Build takes the file's path as a
 * third argument, installs the stored tile or, when it is refused, logs a warning and builds from
 * the input. The fixture supplies an input with two buildings, a file path and a string that
 * collects the warnings.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NavTestCity.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBake.h"

namespace brigade::test {
namespace {

// Copies the buffer out so that tiles are compared by content; two equal tiles still hold
// different pointers.
std::vector<unsigned char> Bytes(const NavMeshBuilder::TileData& tile) {
    return {tile.bytes.get(), tile.bytes.get() + tile.size};
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed build
// the caller goes on with whatever tile it got.
NavMeshBuilder::TileData BuiltTile(const NavMeshInput& input) {
    NavMeshBuilder::TileData tile;
    std::string error;
    EXPECT_TRUE(NavMeshBuilder::Build(input, tile, error)) << error;
    return tile;
}

class NavMeshBakeTest : public NavTestCity {
protected:
    NavMeshBakeTest() {
        input.footprints = {{{-12, 0, 3}, {9, 5}, 30}, {{14, 0, -6}, {4, 12}, 0}};
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not overwrite each other's file.
        file = std::filesystem::temp_directory_path() /
               (std::string("navmesh-bake-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) warnings += std::string(line) + "\n";
        });
    }
    ~NavMeshBakeTest() override {
        // The sink holds `this` and writes to `warnings`, so it must be gone before the members
        // are destroyed.
        Log::SetSink({});
        // Not every test writes the file; removing one that is absent just returns false.
        std::filesystem::remove(file);
    }
    void WriteFile(const std::vector<unsigned char>& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before anything reads it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    std::filesystem::path file;
    std::string warnings;
};

TEST_F(NavMeshBakeTest, TheStoredTileComesBackByteForByteForItsExactInput) {
    const NavMeshBuilder::TileData tile = BuiltTile(input);
    std::string fault;
    ASSERT_TRUE(NavMeshBake::Write(file, input, tile, fault)) << fault;
    NavMeshBuilder::TileData read;
    ASSERT_TRUE(NavMeshBake::Read(file, input, read, fault)) << fault;
    EXPECT_EQ(Bytes(read), Bytes(tile));
}

TEST_F(NavMeshBakeTest, DamagedOrForeignBytesAreRefusedWithTheFault) {
    const std::vector<unsigned char> good = NavMeshBake::Encode(input, BuiltTile(input));
    // The cases count from here: the format version comes first, the builder settings 4 bytes on,
    // and the input after them.
    const std::size_t versionAt = sizeof(NavMeshBake::kMagic);
    struct Case {
        const char* what;
        // Takes the bytes by value, so each case spoils its own copy of the good file. A plain
        // function pointer admits no captures, which is why the offset is passed in.
        std::vector<unsigned char> (*spoil)(std::vector<unsigned char>, std::size_t versionAt);
        const char* fault;
    };
    // The expected words also fix the order of the checks. A cut file would fail its checksum too
    // but must be called truncated, and a changed footprint byte must be reported as a checksum
    // fault, not as another input.
    const Case cases[] = {
        {"bad magic", [](auto b, std::size_t) { return b[0] ^= 1, b; }, "magic"},
        {"empty", [](auto, std::size_t) { return std::vector<unsigned char>{}; }, "magic"},
        {"newer format", [](auto b, std::size_t at) { return b[at] += 1, b; }, "format version"},
        {"other builder settings", [](auto b, std::size_t at) { return b[at + 4] += 1, b; }, "builder settings"},
        {"cut in the input", [](auto b, std::size_t at) { return b.resize(at + 20), b; }, "truncated"},
        {"cut in the tile", [](auto b, std::size_t) { return b.resize(b.size() / 2), b; }, "truncated"},
        {"checksum cut off", [](auto b, std::size_t) { return b.resize(b.size() - 8), b; }, "truncated"},
        {"a byte too many", [](auto b, std::size_t) { return b.push_back(0), b; }, "truncated"},
        {"a tile byte flipped", [](auto b, std::size_t) { return b[b.size() - 100] ^= 4, b; }, "checksum"},
        {"a footprint moved", [](auto b, std::size_t at) { return b[at + 60] ^= 1, b; }, "checksum"},
    };
    for (const Case& c : cases) {
        NavMeshBuilder::TileData out;
        std::string fault;
        EXPECT_FALSE(NavMeshBake::Decode(c.spoil(good, versionAt), input, out, fault)) << c.what;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
        // A refusal must leave no tile behind that a caller could install.
        EXPECT_FALSE(out.bytes) << c.what;
    }
    // Whole and sound, but baked before a footprint moved.
    NavMeshInput edited = input;
    // The file itself is unharmed here, so only the comparison of inputs can refuse it, and a
    // shift of 0.01 has to be enough.
    edited.footprints[1].center.x += 0.01f;
    NavMeshBuilder::TileData out;
    std::string fault;
    EXPECT_FALSE(NavMeshBake::Decode(good, edited, out, fault));
    EXPECT_NE(fault.find("another input"), std::string::npos) << fault;
}

TEST_F(NavMeshBakeTest, ABakedTileForTheInputIsInstalledInsteadOfBuilt) {
    // The file claims the tile of an open ground for this input, so a mesh
    // that walks through the building shows the file was installed.
    NavMeshInput open = input;
    open.footprints.clear();
    WriteFile(NavMeshBake::Encode(input, BuiltTile(open)));
    std::string error;
    ASSERT_TRUE(NavMesh::Build(input, &error, file)) << error;
    NavMeshHit hit;
    // The centre is 2 units from the nearest wall of this 4 x 12 building. With a reach of 0.05 it
    // is found only on a mesh that has no building there.
    EXPECT_TRUE(NavMesh::SamplePosition(input.footprints[1].center, hit, 0.05f, NavMesh::AllAreas));
    EXPECT_EQ(warnings, "");
}

TEST_F(NavMeshBakeTest, AnUntrustedFileIsLoggedByNameAndTheMeshBuilt) {
    for (bool exists : {true, false}) {
        warnings.clear();
        // Another input each time, so the mesh kept from the last build is no answer.
        input.footprints[0].yaw += 1;
        // The first round leaves its file on disk, and the second needs it missing.
        std::filesystem::remove(file);
        if (exists) WriteFile({'n', 'o', 't', ' ', 'a', ' ', 'm', 'e', 's', 'h'});
        std::string error;
        ASSERT_TRUE(NavMesh::Build(input, &error, file)) << error;
        EXPECT_NE(warnings.find(file.string()), std::string::npos) << warnings;
        // Both rounds end in a good mesh, so only the warning tells an unreadable file from a
        // missing one.
        EXPECT_NE(warnings.find(exists ? "magic" : "could not be read"), std::string::npos) << warnings;
        // Built from the input: the building is cut out.
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition(input.footprints[1].center, hit, 0.05f, NavMesh::AllAreas));
    }
}

}  // namespace
}  // namespace brigade::test
