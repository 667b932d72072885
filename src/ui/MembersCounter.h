#pragma once
#include "platform/core/Component.h"

namespace brigade {

class TextMesh;

// The team size over a leader, the leader counted.
class MembersCounter : public Component {
public:
    // Authored.
    bool isPlayer = false;
    TextMesh* countText = nullptr;

    // The player's name sits where a rival's flag is, so its count goes lower.
    void OnStart() override;

    void SetCount(int value);
    void DisableCounter();
};

}  // namespace brigade
