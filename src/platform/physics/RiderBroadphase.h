#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"

class btCollisionObject;

namespace brigade {

// The candidate pairs of the triggers that ride on bodies outside Bullet
// (PhysicsWorld settles their contacts itself): each rider against every
// object, riders included, on a layer its own layer meets and whose box
// overlaps its box. A city has hundreds of riders and a few dozen objects
// they may meet (jets, leaders), so those partners go into a grid of
// columns over the ground, each into every column where the centre of a
// rider touching it could stand, and each rider looks into the one column
// of its centre. The layer matrix only narrows the search here;
// PhysicsWorld::ObjectsMeet still decides every pair. Made afresh each step
// in room kept from the last.
class RiderBroadphase {
public:
    // Layers 0 to 31; any other layer meets every layer, as in the world's matrix.
    static constexpr int kSlots = 33;

    RiderBroadphase();

    // Which layers meet: `meet(a, b)` for every pair of layers, -1 standing
    // for any layer out of range. Called when the matrix changes.
    template <class Meet>
    void SetLayerMatrix(Meet&& meet) {
        for (int a = 0; a < kSlots; ++a) {
            _meets[a] = 0;
            for (int b = 0; b < kSlots; ++b)
                if (meet(LayerOf(a), LayerOf(b))) _meets[a] |= std::uint64_t{1} << b;
        }
    }

    // Starts a step: no riders, no other objects.
    void Clear();
    void AddRider(const btCollisionObject& o, int layer, const Vector3& min, const Vector3& max) {
        const int slot = SlotOf(layer);
        const Entry rider{min, max, &o, slot, static_cast<int>(_riders.size())};
        _riders.push_back(rider);
        _wanted |= _meets[static_cast<std::size_t>(slot)];
        _riderSlots |= std::uint64_t{1} << slot;
        if (Wide(rider)) return;
        const float x = CentreX(rider), z = CentreZ(rider);
        _reachX = std::max({_reachX, x - min.x, max.x - x});
        _reachZ = std::max({_reachZ, z - min.z, max.z - z});
    }
    bool HasRiders() const { return !_riders.empty(); }
    // Whether some rider of this step meets the layer: only objects on such
    // layers need adding.
    bool Wanted(int layer) const { return (_wanted >> SlotOf(layer)) & 1; }
    // The same as bits by slot: layers 0 to 31, then any layer out of range.
    std::uint64_t wantedSlots() const { return _wanted; }
    void Add(const btCollisionObject& o, int layer, const Vector3& min, const Vector3& max);

    // Calls pair(rider, other) once for each candidate pair, in no particular order.
    template <class Pair>
    void ForEachPair(Pair&& pair) {
        BuildGrid();
        for (std::size_t i = 0; i < _riders.size(); ++i) {
            const Entry& rider = _riders[i];
            const std::uint64_t met = _meets[static_cast<std::size_t>(rider.slot)];
            if (!(met & _partnerSlots)) continue;
            auto consider = [&](const Entry& other) {
                // Two riders make their pair once, from the earlier of them.
                if (((met >> other.slot) & 1) && (other.rider < 0 || other.rider > static_cast<int>(i)) &&
                    Overlap(rider, other))
                    pair(*rider.object, *other.object);
            };
            for (int p : _widePartners) consider(_partners[static_cast<std::size_t>(p)]);
            if (Wide(rider)) {
                for (std::size_t p = 0; p < _partners.size(); ++p)
                    if (_inGrid[p]) consider(_partners[p]);
                continue;
            }
            const int x = Cell(CentreX(rider)), z = Cell(CentreZ(rider));
            const std::uint32_t bucket = Bucket(x, z);
            for (int k = _bucketStart[bucket]; k < _bucketStart[bucket + 1]; ++k) {
                const Record& r = _records[static_cast<std::size_t>(k)];
                if (r.x == x && r.z == z) consider(_partners[static_cast<std::size_t>(r.partner)]);
            }
        }
    }

private:
    struct Entry {
        Vector3 min, max;
        const btCollisionObject* object;
        int slot;
        int rider;  // its place among the riders, or -1
    };
    // A partner in one column of the grid.
    struct Record {
        int x, z;
        int partner;
    };
    // Columns of the ground, kCellSize on a side.
    static constexpr float kCellSize = 8.0f;
    // Riders wider than this, and partners whose columns would be more than
    // kMostCells, are checked against everything instead.
    static constexpr float kWidest = 4 * kCellSize;
    static constexpr long kMostCells = 64;
    static constexpr std::uint32_t kBuckets = 256;
    // Far out, and where a box is not a number, all columns are one.
    static constexpr int kFarthestCell = 1 << 20;

    static int SlotOf(int layer) { return layer >= 0 && layer < kSlots - 1 ? layer : kSlots - 1; }
    static int LayerOf(int slot) { return slot < kSlots - 1 ? slot : -1; }
    static bool Overlap(const Entry& a, const Entry& b) {
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
               a.min.z <= b.max.z && b.min.z <= a.max.z;
    }
    static bool Wide(const Entry& e) { return !(e.max.x - e.min.x <= kWidest && e.max.z - e.min.z <= kWidest); }
    static float CentreX(const Entry& e) { return 0.5f * (e.min.x + e.max.x); }
    static float CentreZ(const Entry& e) { return 0.5f * (e.min.z + e.max.z); }
    static int Cell(float v) {
        const float c = v * (1.0f / kCellSize);
        if (!(c > -kFarthestCell)) return -kFarthestCell;
        if (!(c < kFarthestCell)) return kFarthestCell;
        const int i = static_cast<int>(c);
        return c < static_cast<float>(i) ? i - 1 : i;
    }
    static std::uint32_t Bucket(int x, int z) {
        return (static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u) & (kBuckets - 1);
    }
    // The partners, riders some rider meets among them, into the grid.
    void BuildGrid();

    std::array<std::uint64_t, kSlots> _meets{};
    std::uint64_t _wanted = 0;        // slots some rider meets
    std::uint64_t _riderSlots = 0;    // slots with a rider on them
    std::uint64_t _partnerSlots = 0;  // slots with a partner on them
    // How far the boxes of riders that are not wide reach from their centres.
    float _reachX = 0, _reachZ = 0;
    std::vector<Entry> _riders;
    std::vector<Entry> _partners;  // the other objects, then riders that riders meet
    std::vector<int> _widePartners;
    std::vector<char> _inGrid;  // by partner
    std::vector<Record> _unsorted;
    std::vector<Record> _records;  // by bucket
    std::array<int, kBuckets + 1> _bucketStart{};
};

}  // namespace brigade
