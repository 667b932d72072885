/*
 * Adds prizes to two stored totals and shows them. A credit is stored first, then Show reads both
 * totals back from the settings, and last the number that was paid bumps, so the screen shows what
 * was stored.
 */
#include "chests/Wallet.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"

namespace brigade {

namespace {
const char* TagOf(ChestPrizeType type) { return type == ChestPrizeType::Star ? Wallet::STARS_TAG : Wallet::COINS_TAG; }
}  // namespace

int Wallet::Coins() { return Settings::GetInt(COINS_TAG, 0); }
int Wallet::Stars() { return Settings::GetInt(STARS_TAG, 0); }

void Wallet::Deposit(ChestPrizeType type, int value) {
    const char* tag = TagOf(type);
    // Summed in 64 bits so that a total near INT_MAX cannot overflow before the clamp: INT_MAX + 5
    // is stored as INT_MAX, and 3 - 10 as 0.
    const std::int64_t total = static_cast<std::int64_t>(Settings::GetInt(tag, 0)) + value;
    Settings::SetInt(tag, static_cast<int>(std::clamp<std::int64_t>(total, 0, INT_MAX)));
}

void Wallet::AddCoins(int value) {
    Deposit(ChestPrizeType::Score, value);
    Show();
    Bump(coinsText, _coinsBump);
}

void Wallet::AddStars(int value) {
    Deposit(ChestPrizeType::Star, value);
    Show();
    Bump(starsText, _starsBump);
}

void Wallet::OnStart() { Show(); }

void Wallet::Show() {
    if (coinsText) coinsText->SetText(fmt::format("{}", Coins()));
    if (starsText) starsText->SetText(fmt::format("{}", Stars()));
}

void Wallet::Bump(Text* number, Tween& bump) {
    if (!number) return;
    // A second prize within a bump starts it again from the resting size.
    bump.Kill();
    Transform* block = &number->transform();
    block->SetLocalScale(Vector3::one());
    // Both halves of the bump go into the same handle, so Kill stops whichever is running.
    bump = Tween::Scale(*block, BUMP_SCALE, BUMP_GROW_TIME).OnComplete([block, &bump] {
        bump = Tween::Scale(*block, 1.0f, BUMP_SHRINK_TIME);
    });
}

}  // namespace brigade
