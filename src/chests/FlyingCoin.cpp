/*
 * Runs a coin's move and its change of size side by side, then has the panel show the amount and
 * destroys the coin.
 */
#include "chests/FlyingCoin.h"

#include "chests/ChestsPanel.h"
#include "platform/animation/Tween.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace brigade {

void FlyingCoin::MoveCoinTo(const Vector3& targetPosition, ChestsPanel& chestsPanel, int coinValue) {
    Transform& coin = transform();
    Tween::Move(coin, targetPosition, FLIGHT_TIME);
    coin.SetLocalScale(Vector3::one() * START_SCALE);
    // The panel may be gone when the coin has shrunk, 0.1 + 1 s after launch, so it is held by Ref
    // and checked then.
    Ref<ChestsPanel> panel = &chestsPanel;
    Tween::Scale(coin, POP_SCALE, POP_TIME).OnComplete([this, panel, coinValue] {
        Tween::Scale(transform(), END_SCALE, SHRINK_TIME).OnComplete([this, panel, coinValue] {
            if (ChestsPanel* target = panel.get()) target->ShowAddScore(coinValue);
            Destroy(gameObject());
        });
    });
}

}  // namespace brigade
