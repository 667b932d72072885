#include "render/FigureAnimation.h"

#include "platform/graphics/CharacterFigure.h"

namespace brigade {

FigurePose FigureAnimation::PoseOf(const CharacterFigure& figure) { return figure.pose; }

}  // namespace brigade
