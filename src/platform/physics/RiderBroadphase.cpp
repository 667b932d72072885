#include "platform/physics/RiderBroadphase.h"

namespace brigade {

namespace {
// A full city has about 700 riders and a few dozen objects they may meet.
constexpr std::size_t kRiderRoom = 2048;
constexpr std::size_t kPartnerRoom = 512;
// A centre worked out in floats may stray by a rounding step from where its
// box says: the columns of a partner are widened by this much more.
constexpr float kSlack = 0.01f;
}  // namespace

RiderBroadphase::RiderBroadphase() {
    _meets.fill(~std::uint64_t{0});
    _riders.reserve(kRiderRoom);
    _partners.reserve(kRiderRoom + kPartnerRoom);
    _widePartners.reserve(kRiderRoom + kPartnerRoom);
    _inGrid.reserve(kRiderRoom + kPartnerRoom);
    _unsorted.reserve(8 * kPartnerRoom);
    _records.reserve(8 * kPartnerRoom);
}

void RiderBroadphase::Clear() {
    _riders.clear();
    _partners.clear();
    _wanted = 0;
    _riderSlots = 0;
    _reachX = _reachZ = 0;
}

void RiderBroadphase::Add(const btCollisionObject& o, int layer, const Vector3& min, const Vector3& max) {
    _partners.push_back({min, max, &o, SlotOf(layer), -1});
}

void RiderBroadphase::BuildGrid() {
    // Riders on layers that riders meet are partners too.
    if (_wanted & _riderSlots)
        for (const Entry& rider : _riders)
            if ((_wanted >> rider.slot) & 1) _partners.push_back(rider);
    _partnerSlots = 0;
    _widePartners.clear();
    _inGrid.clear();
    _unsorted.clear();
    const float reachX = _reachX + kSlack, reachZ = _reachZ + kSlack;
    for (std::size_t p = 0; p < _partners.size(); ++p) {
        const Entry& e = _partners[p];
        _partnerSlots |= std::uint64_t{1} << e.slot;
        // Where the centre of a rider whose box overlaps this one can be.
        const int x0 = Cell(e.min.x - reachX), x1 = Cell(e.max.x + reachX);
        const int z0 = Cell(e.min.z - reachZ), z1 = Cell(e.max.z + reachZ);
        const bool wide = (static_cast<long>(x1) - x0 + 1) * (static_cast<long>(z1) - z0 + 1) > kMostCells;
        _inGrid.push_back(!wide);
        if (wide) {
            _widePartners.push_back(static_cast<int>(p));
            continue;
        }
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) _unsorted.push_back({x, z, static_cast<int>(p)});
    }
    // Into buckets by counting.
    _bucketStart.fill(0);
    for (const Record& r : _unsorted) ++_bucketStart[Bucket(r.x, r.z) + 1];
    for (std::uint32_t b = 0; b < kBuckets; ++b) _bucketStart[b + 1] += _bucketStart[b];
    _records.resize(_unsorted.size());
    std::array<int, kBuckets> next;
    std::copy(_bucketStart.begin(), _bucketStart.end() - 1, next.begin());
    for (const Record& r : _unsorted) _records[static_cast<std::size_t>(next[Bucket(r.x, r.z)]++)] = r;
}

}  // namespace brigade
