#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace brigade {

class Collider;
class SphereCollider;

// Relay on a detector object: the physics world reports trigger contacts
// only to the object that owns the volume, so this turns them into events
// for the component that owns the detector, and lets that owner switch the
// detector on and off.
class CollisionController : public Component {
public:
    // Authored: the detector's trigger volume.
    SphereCollider* collider = nullptr;

    // Each with the other collider: it entered, stays in (every physics
    // step), left the volume.
    Event<Collider&> TriggerEnterEvent;
    Event<Collider&> TriggerStayEvent;
    Event<Collider&> TriggerExitEvent;

    // A switched-off detector reports nothing.
    void SetColliderEnabled(bool value);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace brigade
