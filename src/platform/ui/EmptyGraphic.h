#pragma once
#include "platform/ui/Graphic.h"

namespace brigade {

// Draws nothing, but catches taps over its rect like any graphic: an
// invisible touch area.
class EmptyGraphic : public Graphic {
public:
    bool drawsGeometry() const override { return false; }
};

}  // namespace brigade
