#pragma once
#include "flow/ChestPrizeType.h"
#include "platform/animation/Tween.h"
#include "platform/core/Component.h"

namespace brigade {

class Text;

// Where the chests' prizes go: coins (the score prizes' amounts) and stars,
// kept in the settings store across levels and runs. Each credit is written
// at once, as every setting is, so a prize shown as paid survives a crash.
// The component shows both totals and bumps the one a chest just paid;
// ChestsController's prize events reach it through AddCoins and AddStars.
class Wallet : public Component {
public:
    static constexpr const char* COINS_TAG = "walletCoins";
    static constexpr const char* STARS_TAG = "walletStars";
    static constexpr float BUMP_SCALE = 1.3f;
    static constexpr float BUMP_GROW_TIME = 0.15f;
    static constexpr float BUMP_SHRINK_TIME = 0.25f;

    // Authored: the two numbers; each one's own rect is what bumps.
    Text* coinsText = nullptr;
    Text* starsText = nullptr;

    static int Coins();
    static int Stars();
    // Adds to the stored total (saturating, never below 0).
    static void Deposit(ChestPrizeType type, int value);

    void AddCoins(int value);
    void AddStars(int value);

    void OnStart() override;

private:
    void Show();
    static void Bump(Text* number, Tween& bump);

    Tween _coinsBump;
    Tween _starsBump;
};

}  // namespace brigade
