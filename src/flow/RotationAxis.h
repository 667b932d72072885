#pragma once
#include <cstdint>

namespace brigade {

// The axis a decoration spins about.
enum class RotationAxis : std::int32_t {
    X = 0,
    Y = 1,
    Z = 2,
};

}  // namespace brigade
