#pragma once
#include "content/Tuning.h"
#include "platform/core/ObjectTemplate.h"

namespace brigade {

// Every character that is not a captain, as an object: a civilian figure
// that turns into a firefighter in its team's colour when recruited, a body
// that never tips over while on its feet, a navigation agent for wandering,
// the leader and water detectors around it, the point where the next
// follower's hose attaches and the markers of its own hose.
class MobTemplate {
public:
    static ObjectTemplate Create(const Tuning::Mob& tuning);
};

}  // namespace brigade
