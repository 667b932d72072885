#pragma once
#include "content/CityPlan.h"
#include "content/JsonField.h"

namespace brigade {

// Reads the fields of a level file into a CityPlan, checking each one's type
// and range; where things stand on the ground is CityPlanCheck's business.
class CityPlanReader {
public:
    // After a fault (recorded through `document`) the plan is incomplete.
    static CityPlan Read(const JsonField& document);
};

}  // namespace brigade
