#pragma once
#include <cstdint>

namespace brigade {

// The country a list of rival names and its flag belong to.
enum class CountryTypes : std::int32_t {
    Argentina = 0,
    Australia = 1,
    Brazil = 2,
    Deutschland = 3,
    France = 4,
    USA = 5,
};

}  // namespace brigade
