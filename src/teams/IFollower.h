#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

namespace brigade {

class ActorDataForChainConnect;

// What a team needs from a character walking in its chain. The pedestrian
// that joins a team implements it; being a component lets the chain hold its
// members through Refs.
class IFollower : public Component {
public:
    // Raised by the member when water of a stronger team hits it, with the
    // position of the water volume's object. The team decides what it costs.
    Event<IFollower&, Vector3> onWaterPressureEvent;

    // This member's own chain data, which the next recruit follows.
    virtual ActorDataForChainConnect& ActorDataForChain() = 0;
    // Follow the character whose chain data this is.
    virtual void SetLeader(ActorDataForChainConnect& leaderData) = 0;
    // Knocked out: thrown away from a point, or straight up.
    virtual void PushInDirection(Vector3 waterPressurePosition) = 0;
    virtual void PushUp() = 0;
};

}  // namespace brigade
