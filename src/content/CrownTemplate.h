#pragma once
#include "platform/core/ObjectTemplate.h"

namespace brigade {

// The gold crown a leader wears on its head while its team has the best score.
class CrownTemplate {
public:
    static ObjectTemplate Crown();
};

}  // namespace brigade
