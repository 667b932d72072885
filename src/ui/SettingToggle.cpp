/*
 * Keeps no copy of the state: On reads the settings store each time, so Flip and OnEnabled both
 * redraw from what is stored at that moment.
 */
#include "ui/SettingToggle.h"

#include "platform/storage/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brigade {

bool SettingToggle::On() const { return Settings::GetInt(key, 1) != 0; }

void SettingToggle::Flip() {
    Settings::SetInt(key, On() ? 0 : 1);
    Refresh();
}

void SettingToggle::OnEnabled() { Refresh(); }

void SettingToggle::Refresh() {
    const bool on = On();
    if (label) label->SetText(title + (on ? ": on" : ": off"));
    if (face) face->SetColor(on ? onColor : offColor);
}

}  // namespace brigade
