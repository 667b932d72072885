#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class GameObject;

// The crown over a leader whose team has the best score on the field.
class CrownController : public Component {
public:
    // Makes the crown, hidden, from the scene's crown template.
    void OnStart() override;
    void ShowCrown(bool value);

    bool IsShown() const;

private:
    Ref<GameObject> _crown;
};

}  // namespace brigade
