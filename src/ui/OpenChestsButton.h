#pragma once
#include <string>

#include "platform/core/Component.h"

namespace brigade {

class Text;

// The level-end menu's way into the chest stage. It carries the keys held,
// "Open chests (2)", and is shown only while at least one key is held, so
// the menu never offers a panel where no chest can open.
class OpenChestsButton : public Component {
public:
    // Authored: the caption on the button.
    Text* label = nullptr;

    // ChestsController's key count event reaches the button here.
    void ShowKeyCount(int keys);

    static std::string Caption(int keys);
};

}  // namespace brigade
