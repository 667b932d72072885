#pragma once
#include "content/CityPlan.h"

namespace brigade {

class Transform;

// The decorative props of a city: small pieces of a few primitive shapes.
// They carry no colliders; characters may brush through a bush.
class PropBuilder {
public:
    static void Build(const CityPlan::Prop& prop, Transform& parent);
};

}  // namespace brigade
