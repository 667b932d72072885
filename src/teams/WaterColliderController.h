#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace brigade {

class BoxCollider;

// A team's water jet, in front of its leader. Buildings detect its volume
// as water and report back what the water does to their fire; this relays
// those reports to the team's leader. The instance identifier of its
// collider identifies the team (its LeaderId and registry key).
class WaterColliderController : public Component {
public:
    // Authored: the jet's trigger volume.
    BoxCollider* collider = nullptr;

    // The current health of the fire being fought and the most it can have.
    Event<float, float> waterExtinguishFireEvent;
    // Points paid to this water; finish is true for the prize of a fire put out.
    Event<int, bool> waterExtinguishFireFinishScorehEvent;
    // The water stopped touching a building.
    Event<> waterExtinguishFireCancelEvent;

    BoxCollider* Collider() const { return collider; }

    void OnWaterExtinguishFire(float curFireLife, float maxFireLifes);
    void OnWaterExtinguishFireFinishScore(int score, bool finish);
    void OnWaterExtinguishFireCancel();
};

}  // namespace brigade
