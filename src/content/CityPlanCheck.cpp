/*
 * Checks where everything in a city plan stands and records the first misplaced thing, with its
 * field path and the reason. CityPlanCheck::Check makes a short-lived Placement, which turns every
 * building into a ground rectangle and then walks the plan in a fixed order: buildings, player
 * start, streets, areas, props, point groups, keys and finish. All the checks report through one
 * Fail, which keeps only the first fault, so that order decides which of several mistakes is
 * named.
 */
#include "content/CityPlanCheck.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/GroundRect.h"

namespace brigade {

namespace {

class Placement {
public:
    Placement(const CityPlan& plan, ContentFault& fault) : _plan(plan), _fault(fault) {
        _footprints.reserve(plan.buildings.size());
        for (const CityPlan::Building& b : plan.buildings)
            _footprints.emplace_back(b.position, b.footprint, b.rotation);
    }

    // The first fault stays: the walk goes on after it, but later calls return here. A
    // ContentFault counts as set once `what` is non-empty, so a fault already present on entry
    // also wins, and `what` must not be passed empty. `file` is left as the caller has it.
    void Fail(std::string field, std::string what) {
        if (_fault) return;
        _fault.field = std::move(field);
        _fault.what = std::move(what);
    }

    bool OnGround(const Vector3& p) const {
        // Lets a point on the very edge pass despite rounding: on ground 100 wide, x may reach
        // 50.001.
        const float slack = 1e-3f;
        return std::abs(p.x) <= _plan.groundSize.x / 2 + slack && std::abs(p.z) <= _plan.groundSize.y / 2 + slack;
    }

    std::string GroundExtent() const {
        return fmt::format("x {} to {}, z {} to {}", -_plan.groundSize.x / 2, _plan.groundSize.x / 2,
                           -_plan.groundSize.y / 2, _plan.groundSize.y / 2);
    }

    void CheckOnGround(const std::string& field, const Vector3& p) {
        if (!OnGround(p)) Fail(field, fmt::format("({}, {}) is off the ground ({})", p.x, p.z, GroundExtent()));
    }

    void CheckRectOnGround(const std::string& field, const GroundRect& rect) {
        for (const Vector3& corner : rect.Corners())
            if (!OnGround(corner)) {
                Fail(field, fmt::format("reaches off the ground at ({:.1f}, {:.1f}) ({})", corner.x, corner.z,
                                        GroundExtent()));
                return;
            }
    }

    // A point characters start from, walk to or stand on.
    void CheckStandingPoint(const std::string& field, const Vector3& p) {
        CheckOnGround(field, p);
        // The negative margin widens the footprint by WALL_CLEARANCE: beside an unrotated wall at
        // x = 10, a point at x = 10.3 is refused and one at x = 10.6 passes.
        for (std::size_t i = 0; i < _footprints.size(); ++i)
            if (_footprints[i].Contains(p, -CityPlanCheck::WALL_CLEARANCE)) {
                Fail(field, fmt::format("({}, {}) is inside buildings[{}] or closer than {} to its walls", p.x, p.z, i,
                                        CityPlanCheck::WALL_CLEARANCE));
                return;
            }
    }

    void CheckPoints(const std::string& list, const std::vector<Vector3>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) CheckStandingPoint(fmt::format("{}[{}]", list, i), points[i]);
    }

    void CheckBuildings() {
        for (std::size_t i = 0; i < _footprints.size(); ++i) {
            const std::string field = fmt::format("buildings[{}]", i);
            CheckRectOnGround(field, _footprints[i]);
            // Comparing with earlier buildings only takes each pair once and names the later one:
            // if 1 and 3 overlap, the fault is on buildings[3].
            for (std::size_t j = 0; j < i; ++j)
                if (_footprints[i].Overlaps(_footprints[j])) Fail(field, fmt::format("overlaps buildings[{}]", j));
            const CityPlan::Building& b = _plan.buildings[i];
            for (std::size_t k = 0; k < b.enemyPoints.size(); ++k)
                CheckStandingPoint(fmt::format("{}.enemyPoints[{}].position", field, k), b.enemyPoints[k].position);
            CheckStandingPoint(field + ".spawnPoint.position", b.spawnPoint.position);
        }
    }

    void CheckAll() {
        CheckBuildings();
        CheckStandingPoint("playerStart.position", _plan.playerStart.position);
        for (std::size_t i = 0; i < _plan.streets.size(); ++i) {
            const CityPlan::Street& s = _plan.streets[i];
            const std::string field = fmt::format("streets[{}]", i);
            CheckOnGround(field + ".from", s.from);
            CheckOnGround(field + ".to", s.to);
            if ((s.to - s.from).magnitude() < 1e-3f) Fail(field, "from and to are the same point");
            GroundRect strip = GroundRect::Along(s.from, s.to, s.width);
            for (std::size_t j = 0; j < _footprints.size(); ++j)
                if (strip.Overlaps(_footprints[j])) Fail(field, fmt::format("runs through buildings[{}]", j));
        }
        for (std::size_t i = 0; i < _plan.areas.size(); ++i) {
            const CityPlan::Area& a = _plan.areas[i];
            CheckRectOnGround(fmt::format("areas[{}]", i), GroundRect(a.center, a.size, a.rotation));
        }
        for (std::size_t i = 0; i < _plan.props.size(); ++i)
            CheckOnGround(fmt::format("props[{}].position", i), _plan.props[i].position);
        CheckPoints("pointGroups.EnemyPoints", _plan.enemyPoints);
        CheckPoints("pointGroups.MobsPoints", _plan.mobsPoints);
        CheckPoints("pointGroups.InterestsPoints", _plan.interestsPoints);
        CheckPoints("keys", _plan.keys);
        // A finish has no rotation, hence the 0; its middle must be a standing point and its
        // corners must be on the ground.
        if (_plan.finish) {
            CheckStandingPoint("finish.position", _plan.finish->position);
            CheckRectOnGround("finish", GroundRect(_plan.finish->position, _plan.finish->size, 0));
        }
    }

private:
    const CityPlan& _plan;
    ContentFault& _fault;
    // Same order as the plan's buildings, so an index here is also the one named in messages and
    // used on _plan.buildings.
    std::vector<GroundRect> _footprints;
};

}  // namespace

void CityPlanCheck::Check(const CityPlan& plan, ContentFault& fault) { Placement(plan, fault).CheckAll(); }

}  // namespace brigade
