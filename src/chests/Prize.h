#pragma once
#include "flow/ChestPrizeType.h"
#include "platform/core/ObjectTemplate.h"

namespace brigade {

// One entry of the prize pool: a kind of prize and the display that shows it
// (a template whose root carries a PrizeController).
struct Prize {
    ChestPrizeType type = ChestPrizeType::Score;
    ObjectTemplate objectForShow;
};

}  // namespace brigade
