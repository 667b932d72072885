/*
 * Registers the scene's menus by type, then switches between them on request and keeps the list of
 * types that led to the current one. Registration and MenuInit happen in OnCreated, so that
 * OnStart can already show the start menu. Every switch goes through ShowMenu: the delayed show
 * and CloseMenu both end in it, and it updates the chain after the new menu has become current.
 */
#include "ui/MenuController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/Menu.h"

namespace brigade {

void MenuController::OnCreated() {
    if (!instance) instance = this;
    for (const Ref<Menu>& entry : Menus) {
        Menu* menu = entry.get();
        if (!menu) continue;
        // A second menu of one type would make ShowMenu ambiguous; it is
        // reported and left out, and the menus after it still register.
        if (MenusAssoctiations.contains(menu->menuType)) {
            Log::Error("{}: menu \"{}\" has the type {} of an earlier menu and is left out", gameObject().name(),
                       menu->gameObject().name(), static_cast<int>(menu->menuType));
            continue;
        }
        MenusAssoctiations.emplace(menu->menuType, entry);
        menu->MenuInit();
    }
}

void MenuController::OnStart() { ShowStartMenu(); }

void MenuController::ShowStartMenu() {
    if (startMenu != MenuTypes::None) ShowMenu(startMenu);
}

void MenuController::ShowMenu(MenuTypes menu) {
    auto it = MenusAssoctiations.find(menu);
    Menu* shown = it == MenusAssoctiations.end() ? nullptr : it->second.get();
    // A type that was not registered, or whose reference is now empty, leaves the current menu and
    // the chain as they were.
    if (!shown) {
        Log::Error("{}: there is no menu of type {} to show", gameObject().name(), static_cast<int>(menu));
        return;
    }
    shown->Show();
    // Also when the current menu is the one just shown, which then ends closed.
    if (Menu* previous = currentMenu.get()) previous->Hide();
    currentMenu = shown;
    WriteMenuOpenedChain();
}

void MenuController::ShowMenuWithDelay(MenuTypes menu, float delay) { StartRoutine(ShowMenuAfter(menu, delay)); }

// Both arguments are taken by value, so they stay valid in the routine after the caller has
// returned.
Routine MenuController::ShowMenuAfter(MenuTypes menu, float delay) {
    co_await WaitForSeconds(delay);
    ShowMenu(menu);
}

void MenuController::WriteMenuOpenedChain() {
    if (!currentMenu) return;
    const MenuTypes type = currentMenu->menuType;
    auto at = std::find(_menuOpenChain.begin(), _menuOpenChain.end(), type);
    // Opening a type already in the chain drops what came after it: from A, B, C, showing A leaves
    // A alone, while showing D gives A, B, C, D.
    if (at == _menuOpenChain.end())
        _menuOpenChain.push_back(type);
    else
        _menuOpenChain.erase(at + 1, _menuOpenChain.end());
}

void MenuController::CloseMenu() {
    // The first menu has nothing before it and stays open. With A, B the call shows A, and
    // ShowMenu then trims B from the chain.
    if (_menuOpenChain.size() < 2) return;
    ShowMenu(_menuOpenChain[_menuOpenChain.size() - 2]);
}

}  // namespace brigade
