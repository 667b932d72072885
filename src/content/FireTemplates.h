#pragma once
#include "platform/core/ObjectTemplate.h"

namespace brigade {

// The looks of a burning building. Both are made as children of the
// building's roof centre and sized by the building's fire.
namespace FireTemplates {

// Flames that rise off the roof with a dim ember glow under them; all of it
// lives in the object's space, so scaling the object with the fire's health
// shrinks the flames and spreads them less.
ObjectTemplate Fire();
// Grey smoke that starts by itself when made and, once stopped, lets its
// puffs drift off and fade. Its effect is on the root object, so a stop
// action that destroys removes the whole smoke.
ObjectTemplate Smoke();

}  // namespace FireTemplates
}  // namespace brigade
