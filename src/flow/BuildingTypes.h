#pragma once
#include <cstdint>

namespace brigade {

// Size class of a building that can burn.
enum class BuildingTypes : std::int32_t {
    Small = 0,
    Medium = 1,
    Large = 2,
};

}  // namespace brigade
