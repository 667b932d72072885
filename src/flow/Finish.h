#pragma once
#include "platform/core/Component.h"

namespace brigade {

class BoxCollider;

// A finish line a level template may hold: the player's leader running into
// it ends the level with the level-end menu, while the countdown runs on.
class Finish : public Component {
public:
    static constexpr float END_LEVEL_DELAY = 2.3f;

    BoxCollider* collider = nullptr;

    Finish();

    void EndLevel();

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace brigade
