#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace brigade {

class ChestsPanel;

// The coin a score chest sends to the panel's label: it pops up, flies and
// shrinks away, and the label shows the amount when it lands.
class FlyingCoin : public Component {
public:
    static constexpr float FLIGHT_TIME = 1;
    static constexpr float POP_TIME = 0.1f;
    static constexpr float SHRINK_TIME = 1;
    static constexpr float START_SCALE = 0.1f;
    static constexpr float POP_SCALE = 0.6f;
    static constexpr float END_SCALE = 0.05f;

    void MoveCoinTo(const Vector3& targetPosition, ChestsPanel& chestsPanel, int coinValue);
};

}  // namespace brigade
