#pragma once
#include "platform/core/Component.h"

namespace brigade {

// Removes debris once it has fallen far below the view or left the play
// area sideways, after everything else has moved it this frame.
class ControllOut : public Component {
public:
    static constexpr float SIDE_LIMIT = 50;
    // How many orthographic sizes below the camera an object may fall.
    static constexpr float FALL_SIZES = 5;

    void OnLateFrame() override;
};

}  // namespace brigade
