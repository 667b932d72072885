#pragma once
#include "platform/core/ObjectTemplate.h"

namespace brigade {

// The object templates of the small visual rewards.
namespace EffectTemplates {

// A floating "+N": its own object is the text element, turned to the camera.
ObjectTemplate ScoreMessage();
// A splash of water drops that plays when activated and deactivates its
// object when done, returning it to the pool.
ObjectTemplate Drops();
// A smile that pops up over a rescued person and removes itself.
ObjectTemplate RescueSmile();
// Bursts of paper in the team colours, thrown in front of the camera.
ObjectTemplate Confetti();

}  // namespace EffectTemplates
}  // namespace brigade
