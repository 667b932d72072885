#pragma once
#include "platform/core/ObjectTemplate.h"

namespace brigade {

class ChestsController;
class Transform;

// The chest stage: a panel of three chests shown over the level-end menu,
// the score and star prize displays inside them, and the controller that
// owns the keys.
namespace ChestTemplates {
ObjectTemplate Panel();
ObjectTemplate ScorePrize();
ObjectTemplate StarPrize();
// The scene's controller, with its panel going under `canvas`.
ChestsController& Controller(Transform& canvas);
}  // namespace ChestTemplates

}  // namespace brigade
