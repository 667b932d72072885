/*
 * Turns a navigation mesh input and its built tile into one byte image and back, and moves that
 * image to and from disk. Write stores what Encode appends in a fixed order, ending with a
 * checksum; Read passes a file's bytes to Decode, which takes the fields in the same order and
 * gives out the tile only once they all agree. PutInput and GetInput must list the same fields in
 * step. A change of layout needs a new kFormatVersion, because an old file's checksum would still
 * match.
 */
#include "platform/navigation/NavMeshBake.h"

#include <recastnavigation/DetourAlloc.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace brigade {

static_assert(std::endian::native == std::endian::little, "baked meshes are stored little-endian as in memory");

namespace {

// A footprint is stored as its centre, size and yaw.
constexpr std::size_t kFootprintBytes = 6 * sizeof(float);

// Each byte is mixed in before the multiplication, so the order of the bytes counts as well as
// their values. The product wraps at 64 bits, which unsigned arithmetic defines.
std::uint64_t Checksum(const unsigned char* bytes, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

class Writer {
public:
    // Appends the object's memory as it is, so T must be plain data without padding or pointers.
    // An array such as kMagic goes in whole, with no length. Vectors take the overloads below,
    // which write them one component at a time.
    template <class T>
    void Put(const T& value) {
        const auto* raw = reinterpret_cast<const unsigned char*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
    void Put(const Vector3& v) { Put(v.x), Put(v.y), Put(v.z); }
    void Put(const Vector2& v) { Put(v.x), Put(v.y); }
    std::vector<unsigned char> bytes;
};

class Reader {
public:
    Reader(const unsigned char* data, std::size_t size) : _data(data), _size(size) {}
    // False once the bytes ran out; every later read fails too.
    template <class T>
    bool Get(T& value) {
        // _at never passes _size here, so the subtraction cannot wrap. A short read leaves `value`
        // as it was, and _ok stays false so that a smaller read that would still fit also reports
        // failure.
        if (_size - _at < sizeof(T)) return _ok = false;
        std::memcpy(&value, _data + _at, sizeof(T));
        _at += sizeof(T);
        return _ok;
    }
    bool Get(Vector3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
    bool Get(Vector2& v) { return Get(v.x) && Get(v.y); }
    std::size_t Left() const { return _size - _at; }
    const unsigned char* Here() const { return _data + _at; }
    // Does no range check: the caller compares with Left() first, or the next Left() would wrap to
    // a huge number.
    void Skip(std::size_t n) { _at += n; }

private:
    const unsigned char* _data;
    std::size_t _size;
    std::size_t _at = 0;
    bool _ok = true;
};

void PutInput(Writer& w, const NavMeshInput& in) {
    w.Put(in.groundCenter);
    w.Put(in.groundSize);
    w.Put(in.cellSize), w.Put(in.cellHeight), w.Put(in.agentRadius), w.Put(in.agentHeight), w.Put(in.agentMaxClimb);
    w.Put(static_cast<std::uint32_t>(in.footprints.size()));
    for (const NavMeshInput::Footprint& f : in.footprints) w.Put(f.center), w.Put(f.size), w.Put(f.yaw);
}

bool GetInput(Reader& r, NavMeshInput& in) {
    std::uint32_t count = 0;
    if (!(r.Get(in.groundCenter) && r.Get(in.groundSize) && r.Get(in.cellSize) && r.Get(in.cellHeight) &&
          r.Get(in.agentRadius) && r.Get(in.agentHeight) && r.Get(in.agentMaxClimb) && r.Get(count)))
        return false;
    // A count beyond what is left is a cut file, not a reason to allocate.
    if (count > r.Left() / kFootprintBytes) return false;
    // The test above bounds this allocation by the file's own length: with 100 bytes left and 24
    // to a footprint, a count of 5 is already refused.
    in.footprints.resize(count);
    for (NavMeshInput::Footprint& f : in.footprints)
        if (!(r.Get(f.center) && r.Get(f.size) && r.Get(f.yaw))) return false;
    return true;
}

}  // namespace

std::vector<unsigned char> NavMeshBake::Encode(const NavMeshInput& input, const NavMeshBuilder::TileData& tile) {
    Writer w;
    // The 128 is room for the fixed-size fields. It only saves reallocations; the vector still
    // grows if they need more.
    w.bytes.reserve(128 + input.footprints.size() * kFootprintBytes + static_cast<std::size_t>(tile.size));
    w.Put(kMagic);
    w.Put(kFormatVersion);
    w.Put(NavMeshBuilder::kSettingsVersion);
    PutInput(w, input);
    w.Put(static_cast<std::uint32_t>(tile.size));
    w.bytes.insert(w.bytes.end(), tile.bytes.get(), tile.bytes.get() + tile.size);
    // The sum is computed before Put appends it, so it covers everything from the magic to the
    // tile's last byte.
    w.Put(Checksum(w.bytes.data(), w.bytes.size()));
    // `bytes` is a member of the local writer, so without the move it would be copied.
    return std::move(w.bytes);
}

bool NavMeshBake::Decode(const std::vector<unsigned char>& bytes, const NavMeshInput& input,
                         NavMeshBuilder::TileData& out, std::string& fault) {
    // Emptied first, so every refusal below leaves no tile behind.
    out = {};
    char magic[sizeof(kMagic)];
    std::uint32_t format = 0, settings = 0, tileSize = 0;
    Reader r(bytes.data(), bytes.size());
    if (!r.Get(magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) {
        fault = "not a baked navigation mesh (wrong magic)";
        return false;
    }
    // Tested before the later fields, whose layout depends on it. If the bytes end here, `format`
    // is still 0 and the fault reports version 0.
    if (!r.Get(format) || format != kFormatVersion) {
        fault = "format version " + std::to_string(format) + ", this build reads " + std::to_string(kFormatVersion);
        return false;
    }
    if (!r.Get(settings) || settings != NavMeshBuilder::kSettingsVersion) {
        fault = "baked with builder settings " + std::to_string(settings) + ", this build uses " +
                std::to_string(NavMeshBuilder::kSettingsVersion);
        return false;
    }
    NavMeshInput baked;
    const std::uint64_t sumSize = sizeof(std::uint64_t);
    // The sum is done in 64 bits, so a tileSize near the 32-bit limit cannot wrap. The exact match
    // keeps the skip and the last read in range: a tile of 1000 bytes needs 1008 left.
    if (!GetInput(r, baked) || !r.Get(tileSize) || tileSize == 0 || r.Left() != tileSize + sumSize) {
        fault = "truncated or overlong";
        return false;
    }
    const unsigned char* tile = r.Here();
    r.Skip(tileSize);
    std::uint64_t sum = 0;
    r.Get(sum);
    // Comes before the comparison of inputs, so a damaged input is reported as damage and not as a
    // changed level.
    if (sum != Checksum(bytes.data(), bytes.size() - sumSize)) {
        fault = "checksum mismatch";
        return false;
    }
    if (!(baked == input)) {
        fault = "baked from another input: the level changed since";
        return false;
    }
    // Taken from Detour's allocator because TileData releases its bytes with dtFree.
    out.bytes.reset(static_cast<unsigned char*>(dtAlloc(static_cast<int>(tileSize), DT_ALLOC_PERM)));
    if (!out.bytes) {
        fault = "out of memory for the navigation mesh";
        return false;
    }
    std::memcpy(out.bytes.get(), tile, tileSize);
    out.size = static_cast<int>(tileSize);
    return true;
}

bool NavMeshBake::Write(const std::filesystem::path& file, const NavMeshInput& input,
                        const NavMeshBuilder::TileData& tile, std::string& fault) {
    const std::vector<unsigned char> bytes = Encode(input, tile);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test after flushing
    // covers all three steps.
    if (!stream.flush()) {
        fault = "could not be written";
        return false;
    }
    return true;
}

bool NavMeshBake::Read(const std::filesystem::path& file, const NavMeshInput& input, NavMeshBuilder::TileData& out,
                       std::string& fault) {
    out = {};
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    // Opened at its end, the stream's position is the file's size. An empty file gives an empty
    // vector, which Decode refuses for its magic.
    std::vector<unsigned char> bytes(stream ? static_cast<std::size_t>(stream.tellg()) : 0);
    if (!stream || !stream.seekg(0) ||
        !stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        fault = "could not be read";
        return false;
    }
    return Decode(bytes, input, out, fault);
}

}  // namespace brigade
