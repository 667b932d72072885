#pragma once
#include <cstdint>

namespace brigade {

// How the visible size of a camera is measured.
enum class CameraTypes : std::int32_t {
    Perspective = 0,
    Orthographic = 1,
};

}  // namespace brigade
