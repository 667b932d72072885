/*
 * Numbers thirteen kinds of fire from zero, so each value is one less than its name says:
 * FireType1 is 0.
 */
#pragma once
#include <cstdint>

namespace brigade {

enum class FireTypes : std::int32_t {
    FireType1 = 0,
    FireType2 = 1,
    FireType3 = 2,
    FireType4 = 3,
    FireType5 = 4,
    FireType6 = 5,
    FireType7 = 6,
    FireType8 = 7,
    FireType9 = 8,
    FireType10 = 9,
    FireType11 = 10,
    FireType12 = 11,
    FireType13 = 12,
};

}  // namespace brigade
