/*
 * Tells a score prize from a star prize by fixed integer values.
 */
#pragma once
#include <cstdint>

namespace brigade {

enum class ChestPrizeType : std::int32_t {
    Score = 0,
    Star = 1,
};

}  // namespace brigade
