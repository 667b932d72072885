#pragma once
#include "content/CityPlan.h"
#include "content/ContentFault.h"

namespace brigade {

// Where things stand: every point, street, area and building on the ground;
// no building overlapping another; and nothing that characters walk to or
// start from inside a building.
class CityPlanCheck {
public:
    // Points keep this far from walls, so that a character standing on one
    // is not pushed into the building it is next to.
    static constexpr float WALL_CLEARANCE = 0.5f;

    // Records the first placement fault in `fault` (field and what).
    static void Check(const CityPlan& plan, ContentFault& fault);
};

}  // namespace brigade
