#pragma once

namespace brigade {

// Where text sits in its rect (UI text) or about its object's origin
// (world-space text): vertical position first, then horizontal.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace brigade
