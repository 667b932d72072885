#pragma once
#include <string>

#include "platform/core/Component.h"

namespace brigade {

class Animator;
class Text;

// The display of a prize inside an opened chest: "+" and the amount.
class PrizeController : public Component {
public:
    // Authored; the display plays it on its own.
    Animator* animatorController = nullptr;
    Text* message = nullptr;

    void SetMessageText(std::string text);
};

}  // namespace brigade
