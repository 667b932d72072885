#pragma once
#include "platform/core/Component.h"

namespace brigade {

// A restart button: the same level again, its progress untouched.
class AgainButton : public Component {
public:
    void Restart();
};

}  // namespace brigade
