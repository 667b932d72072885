/*
 * Listens to the button on its own object from creation to destruction and switches it off on a
 * click; without a button every method does nothing.
 */
#include "ui/ButtonMulticlickLocker.h"

#include "platform/ui/Button.h"

namespace brigade {

void ButtonMulticlickLocker::OnCreated() {
    _button = GetComponent<Button>();
    if (_button) _button->onClick.AddListener(this, &ButtonMulticlickLocker::DisableButton);
}

void ButtonMulticlickLocker::OnEnabled() { EnableButton(); }

void ButtonMulticlickLocker::OnDestroyed() {
    // Undoes the AddListener of OnCreated, so the button holds no listener that is gone.
    if (_button) _button->onClick.RemoveListener(this, &ButtonMulticlickLocker::DisableButton);
}

void ButtonMulticlickLocker::DisableButton() {
    if (_button) _button->SetInteractable(false);
}

void ButtonMulticlickLocker::EnableButton() {
    if (_button) _button->SetInteractable(true);
}

}  // namespace brigade
