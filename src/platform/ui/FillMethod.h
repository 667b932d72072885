#pragma once

namespace brigade {

// How much of an image shows. None draws it whole; the others draw the part
// given by the fill amount: a horizontal or vertical strip, or a pie slice
// about the centre (Radial360).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

}  // namespace brigade
