#pragma once
#include "platform/graphics/FigurePose.h"

namespace brigade {

class CharacterFigure;

// Which pose a figure is drawn in: its animation controller's flags when
// it has one, its own `pose` otherwise.
class FigureAnimation {
public:
    static FigurePose PoseOf(const CharacterFigure& figure);
};

}  // namespace brigade
