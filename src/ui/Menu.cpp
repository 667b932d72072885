#include "ui/Menu.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace brigade {

Menu::Menu() { RegisterCall("DesactivateMenuObject", &Menu::DesactivateMenuObject); }

void Menu::MenuInit() {
    _animator = GetComponent<Animator>();
    _menuObjects.clear();
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) _menuObjects.push_back(&gameObject().child(i));
    ActivateMenuObject();
}

void Menu::Show() {
    ActivateMenuObject();
    if (_animator) _animator->SetBool(IS_OPEN, true);
}

void Menu::Hide() {
    float closingTime = 0;
    if (_animator) {
        _animator->SetBool(IS_OPEN, false);
        closingTime = _animator->GetCurrentAnimatorStateInfo(0).length;
    }
    // Not cancelled by a later Show: a menu reopened within this time has
    // its objects switched off while it reads as open.
    Invoke("DesactivateMenuObject", closingTime);
}

bool Menu::IsOpen() const { return _animator && _animator->GetBool(IS_OPEN); }

void Menu::ActivateMenuObject() {
    for (GameObject* o : _menuObjects) o->SetActive(true);
}

void Menu::DesactivateMenuObject() {
    for (GameObject* o : _menuObjects) o->SetActive(false);
}

}  // namespace brigade
