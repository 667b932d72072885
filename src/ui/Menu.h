#pragma once
#include <vector>

#include "flow/MenuTypes.h"
#include "platform/core/Component.h"

namespace brigade {

class Animator;
class GameObject;

// One full-screen menu. Its animation controller flips between open and
// closed through "IsOpen"; the menu's direct children are switched on when it
// is shown and off once the closing state has had time to play.
class Menu : public Component {
public:
    static constexpr const char* IS_OPEN = "IsOpen";

    // Authored: the key under which the menu controller registers it.
    MenuTypes menuType = MenuTypes::None;

    Menu();

    virtual void MenuInit();
    virtual void Show();
    virtual void Hide();
    virtual void ActivateMenuObject();
    virtual void DesactivateMenuObject();

    // While its "IsOpen" flag is set.
    bool IsOpen() const;

protected:
    Animator* _animator = nullptr;
    std::vector<GameObject*> _menuObjects;
};

}  // namespace brigade
