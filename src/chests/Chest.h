#pragma once
#include <cstdint>

#include "flow/ChestPrizeType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class Animator;
class ChestsController;
class ChestsPanel;
class FlyingCoin;
class GameObject;
class ParticleSystem;
class Transform;
struct Prize;

// One chest of the panel. Tapped while a key is left, it spends the key,
// opens, reveals its prize and reports it; a score chest also sends a coin
// to the panel's label.
class Chest : public Component {
public:
    static constexpr float SHOW_PRIZE_DELAY = 0.3f;
    static constexpr float LAUNCH_COIN_DELAY = 0.5f;
    static constexpr float ADD_PRIZE_DELAY = 1;
    static constexpr int SCORE_AMOUNTS[] = {50, 100, 200, 300, 400};
    static constexpr int STAR_AMOUNTS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static constexpr const char* IS_OPEN = "isOpen";
    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr int IDLE_LAYER = 1;

    // Authored.
    Animator* animator = nullptr;
    // Different per chest, so the idle motions of the chests do not beat together.
    float jitterAnimDelay = 0;
    ParticleSystem* prizeShowConfetti = nullptr;
    GameObject* prizeContainer = nullptr;
    Ref<FlyingCoin> flyingCoin;
    // May be empty: then no coin flies.
    Ref<Transform> flyingCoinTarget;

    void InitChest(ChestsController& chestsController, ChestsPanel& chestsPanel, const Prize& prize);

    ChestPrizeType PrizeType() const { return _prizeType; }
    std::int32_t PrizeCountValue() const { return _prizeCountValue; }
    bool IsOpened() const { return _isOpened; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTapped() override;

private:
    void EnableAnim();
    void DisableAnim();
    void ShowPrize();
    void AddPrize();
    void LaunchFlyingCoint();

    ChestPrizeType _prizeType = ChestPrizeType::Score;
    std::int32_t _prizeCountValue = 0;
    Ref<ChestsController> _chestsController;
    Ref<ChestsPanel> _chestsPanel;
    bool _isOpened = false;
};

}  // namespace brigade
