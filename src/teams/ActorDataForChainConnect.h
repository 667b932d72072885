#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace brigade {

class Rigidbody;

// The chain data every character that can be followed carries: the body the
// character behind it follows, where that character's hose attaches, and the
// speed it is to walk at.
class ActorDataForChainConnect : public Component {
public:
    // Authored: a child of this character where the hose of the one behind attaches.
    Transform* firehoseConnectPoint = nullptr;

    // Raised on every write of the speed, also when it did not change: the
    // follower behind copies it into its own data, so a change runs down the
    // whole chain within the writer's call.
    Event<float> changeLeaderSpeedEvent;

    Transform* FirehoseConnectPoint() const { return firehoseConnectPoint; }

    // The owner's own main body; followers that keep it beyond this
    // character's life hold it through a Ref.
    Rigidbody* Rigid() const { return _rigid; }
    // Asserts the body is on this same object, as a raw link must be.
    void SetRigid(Rigidbody* body);

    float MoveSpeedForChainFollowers() const { return _moveSpeedForChainFollowers; }
    void SetMoveSpeedForChainFollowers(float value) {
        _moveSpeedForChainFollowers = value;
        changeLeaderSpeedEvent.Raise(value);
    }

private:
    Rigidbody* _rigid = nullptr;
    float _moveSpeedForChainFollowers = 0.0f;
};

}  // namespace brigade
