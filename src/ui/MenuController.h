#pragma once
#include <map>
#include <vector>

#include "flow/MenuTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace brigade {

class Menu;

// Shows one menu at a time, remembers the chain of menus opened so far for
// stepping back, and can open a menu after a delay.
class MenuController : public Component {
public:
    // The first controller created; a later one does not replace it.
    static inline Ref<MenuController> instance;

    // Authored: the scene's menus; empty entries are skipped.
    std::vector<Ref<Menu>> Menus;
    // Shown before the first frame; None shows nothing.
    MenuTypes startMenu = MenuTypes::None;

    std::map<MenuTypes, Ref<Menu>> MenusAssoctiations;
    Ref<Menu> currentMenu;

    void ShowMenu(MenuTypes menu);
    // Waits `delay` seconds of scaled game time (at least until the next
    // routine pass), then shows the menu. Nothing cancels it.
    void ShowMenuWithDelay(MenuTypes menu, float delay);
    // Back to the menu before the last one in the chain.
    void CloseMenu();
    void ShowStartMenu();
    void WriteMenuOpenedChain();

    // Oldest first.
    const std::vector<MenuTypes>& MenuOpenChain() const { return _menuOpenChain; }

    void OnCreated() override;
    void OnStart() override;

private:
    Routine ShowMenuAfter(MenuTypes menu, float delay);

    std::vector<MenuTypes> _menuOpenChain;
};

}  // namespace brigade
