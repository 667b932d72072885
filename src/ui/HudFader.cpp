/*
 * Checks the menus every late frame but starts fades only when the answer changes, so a running
 * fade is not restarted each frame.
 */
#include "ui/HudFader.h"

#include "platform/ui/CanvasGroup.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"

namespace brigade {

bool HudFader::AnyMenuOpen() {
    const MenuController* menus = MenuController::instance.get();
    if (!menus) return false;
    for (const auto& [type, menu] : menus->MenusAssoctiations)
        if (menu && menu->IsOpen()) return true;
    return false;
}

void HudFader::OnLateFrame() {
    const bool hide = AnyMenuOpen();
    if (hide == _hidden) return;
    _hidden = hide;
    _fades.resize(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Ends a fade still under way before its opposite starts on the same group.
        _fades[i].Kill();
        if (groups[i]) _fades[i] = Tween::Fade(*groups[i], hide ? 0.0f : 1.0f, FADE_TIME);
    }
}

}  // namespace brigade
