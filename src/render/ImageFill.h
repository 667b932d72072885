#pragma once
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/FillMethod.h"
#include "platform/ui/FillOrigin.h"

namespace brigade {

// The visible part of a partly filled image, as a polygon in the unit
// square (0,0 bottom-left to 1,1 top-right) to be drawn as a fan from its
// first point. Radial fills start at the centre, so a pie slice of any
// size stays one fan.
class ImageFill {
public:
    static void Polygon(FillMethod method, FillOrigin origin, bool clockwise, float amount, std::vector<Vector2>& out);
};

}  // namespace brigade
