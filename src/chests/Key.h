#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class ChestsController;
class ParticleSystem;

// A key pickup in the level. Anything with the player's tag that runs into
// it collects it; the key lingers a moment for its confetti, and a second
// touch in that moment counts again.
class Key : public Component {
public:
    static constexpr float DISACTIVATE_DELAY = 0.7f;
    static constexpr int CONFETTI_PARTICLES = 5;

    // Authored.
    std::string _playerTag = "Player";
    ParticleSystem* _pickupConfetti = nullptr;

    void OnCreated() override;
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void DisactivateKey();

    Ref<ChestsController> _chestController;
};

}  // namespace brigade
