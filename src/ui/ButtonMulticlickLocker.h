#pragma once
#include "platform/core/Component.h"

namespace brigade {

class Button;

// Makes its button non-interactable on the first press, so a second tap
// (or a second finger in the same frame) cannot run its listeners again.
// Enabling the object again, or EnableButton(), unlocks it.
class ButtonMulticlickLocker : public Component {
public:
    void DisableButton();
    void EnableButton();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    Button* _button = nullptr;
};

}  // namespace brigade
