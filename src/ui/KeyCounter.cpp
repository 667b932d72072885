#include "ui/KeyCounter.h"

#include <string>

#include "chests/ChestsController.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace brigade {

void KeyCounter::OnStart() {
    _chests = ChestsController::instance;
    ChestsController* chests = _chests.get();
    if (!chests) return;  // a scene without the chest stage shows no keys
    chests->ChestCountChangeEvent.Subscribe(this, &KeyCounter::Show);
    Show(chests->KeysPickUpped());
}

void KeyCounter::OnDestroyed() {
    if (ChestsController* chests = _chests.get()) chests->ChestCountChangeEvent.Unsubscribe(this, &KeyCounter::Show);
}

void KeyCounter::Show(int keys) {
    if (countText) countText->SetText(std::to_string(keys));
    const bool pickedUp = _shown >= 0 && keys > _shown;
    _shown = keys;
    if (!pickedUp || !block) return;
    // A bump under way starts over from the rest size, so quick pickups
    // never leave the block grown.
    _bump.Kill();
    block->SetLocalScale(Vector3::one());
    _bump = Tween::Scale(*block, BUMP_SCALE, BUMP_GROW_SECONDS).OnComplete([this] {
        _bump = Tween::Scale(*block, 1.0f, BUMP_SHRINK_SECONDS);
    });
}

}  // namespace brigade
