#pragma once
#include "platform/animation/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class ChestsController;
class Text;
class Transform;

// The keys held, on the HUD under the fire counter. It follows the chest
// controller's count (picked up, spent on chests) and bumps when a key is
// picked up, so the player sees the pickup counted.
class KeyCounter : public Component {
public:
    static constexpr float BUMP_SCALE = 1.35f;
    static constexpr float BUMP_GROW_SECONDS = 0.12f;
    static constexpr float BUMP_SHRINK_SECONDS = 0.25f;

    // Authored.
    Text* countText = nullptr;
    // What bumps: the number's block.
    Transform* block = nullptr;

    void OnStart() override;
    void OnDestroyed() override;

    void Show(int keys);

private:
    Ref<ChestsController> _chests;
    // Nothing shown yet: the first count is written without a bump.
    int _shown = -1;
    Tween _bump;
};

}  // namespace brigade
