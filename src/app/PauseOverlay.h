#pragma once
#include "platform/core/Ref.h"

namespace brigade {

class GameObject;

// The desktop's pause screen: a dimmed view with what the keys do, on a
// canvas of its own above the game's screens. It lives in the scene, so a
// level reload takes it away and the next Show builds it again.
class PauseOverlay {
public:
    void Show();
    void Hide();

private:
    Ref<GameObject> _root;
};

}  // namespace brigade
