#pragma once
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/core/Component.h"

namespace brigade {

class CanvasGroup;

// Keeps the HUD from contradicting a menu: while any menu of the menu
// controller is open, the HUD's groups (clock, counters, pointers, live
// board) fade out under the overlay, and they fade back in when no menu is
// open. A reloaded scene starts with the HUD shown.
class HudFader : public Component {
public:
    static constexpr float FADE_TIME = 0.3f;

    // Authored.
    std::vector<CanvasGroup*> groups;

    bool HudHidden() const { return _hidden; }

    void OnLateFrame() override;

    static bool AnyMenuOpen();

private:
    bool _hidden = false;
    std::vector<Tween> _fades;
};

}  // namespace brigade
