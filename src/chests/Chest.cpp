/*
 * Takes one prize chest from set-up to payout. InitChest draws the amount and builds the hidden
 * display; a tap then spends a key and starts a chain of delayed calls: ShowPrize, then AddPrize
 * and, for score prizes, the flying coin. The amount is settled before the tap, so the label, the
 * coin and the payout all use the same number.
 */
#include "chests/Chest.h"

#include <iterator>
#include <string>

#include "chests/ChestsController.h"
#include "chests/ChestsPanel.h"
#include "chests/FlyingCoin.h"
#include "chests/Prize.h"
#include "chests/PrizeController.h"
#include "feedback/SoundController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/effects/ParticleSystem.h"

namespace brigade {

namespace {
// N is deduced from the array. The index stays in bounds because the integer Range leaves out its
// upper end.
template <std::size_t N>
int Draw(const int (&amounts)[N]) {
    return amounts[Random::Range(0, static_cast<int>(N))];
}
}  // namespace

void Chest::OnCreated() {
    // Invoke refers to these methods by string, so a name here must match the one passed there,
    // odd spelling included.
    RegisterCall("EnableAnim", &Chest::EnableAnim);
    RegisterCall("DisableAnim", &Chest::DisableAnim);
    RegisterCall("ShowPrize", &Chest::ShowPrize);
    RegisterCall("AddPrize", &Chest::AddPrize);
    RegisterCall("LaunchFlyingCoint", &Chest::LaunchFlyingCoint);
}

void Chest::InitChest(ChestsController& chestsController, ChestsPanel& chestsPanel, const Prize& prize) {
    _chestsController = &chestsController;
    _chestsPanel = &chestsPanel;
    _prizeType = prize.type;
    _prizeCountValue = _prizeType == ChestPrizeType::Star ? Draw(STAR_AMOUNTS) : Draw(SCORE_AMOUNTS);
    if (prizeContainer) {
        Transform& container = prizeContainer->transform();
        container.SetLocalPosition({0, 0, 1});
        if (prize.objectForShow) {
            GameObject& display = Instantiate(prize.objectForShow, Vector3::zero(), Quaternion::identity(), &container);
            if (PrizeController* controller = display.GetComponent<PrizeController>())
                controller->SetMessageText("+" + std::to_string(_prizeCountValue));
            // Undo the chest's own scale so every display keeps its authored size.
            const Vector3 s = transform().localScale();
            // A chest scaled to 2 gives its display 0.5, and the two cancel out. This needs a
            // non-zero scale on each axis.
            display.transform().SetLocalScale({1 / s.x, 1 / s.y, 1 / s.z});
            display.transform().SetLocalPosition(Vector3::zero());
        }
        // The display is built in advance but stays hidden until ShowPrize turns its container on.
        prizeContainer->SetActive(false);
    }
    if (FlyingCoin* coin = flyingCoin.get()) coin->gameObject().SetActive(false);
}

void Chest::OnEnabled() { Invoke("EnableAnim", jitterAnimDelay); }

void Chest::OnDisabled() { Invoke("DisableAnim", jitterAnimDelay); }

void Chest::EnableAnim() {
    if (!animator) return;
    animator->SetEnabled(true);
    animator->Play(IDLE_STATE, IDLE_LAYER);
}

void Chest::DisableAnim() {
    if (animator) animator->SetEnabled(false);
}

void Chest::OnTapped() {
    ChestsController* controller = _chestsController.get();
    // An opened chest ignores further taps, so it cannot cost a second key. Before InitChest there
    // is no controller, and taps do nothing either.
    if (_isOpened || !controller) return;
    if (controller->KeysPickUpped() < 1) {
        // The chest stays unopened, so it can be tapped again once there is a key.
        if (ChestsPanel* panel = _chestsPanel.get()) panel->ShowNoKeysLeft();
        return;
    }
    _isOpened = true;
    controller->SetKeysPickUpped(controller->KeysPickUpped() - 1);
    if (animator) animator->SetBool(IS_OPEN, true);
    SoundController::Play(GameSound::ChestOpen);
    Invoke("ShowPrize", SHOW_PRIZE_DELAY);
}

void Chest::ShowPrize() {
    if (prizeContainer) prizeContainer->SetActive(true);
    if (prizeShowConfetti) prizeShowConfetti->Play();
    SoundController::Play(GameSound::ChestPrize);
    if (_prizeType == ChestPrizeType::Score) Invoke("LaunchFlyingCoint", LAUNCH_COIN_DELAY);
    // Both delays count from this moment, not from each other. The payout does not depend on the
    // coin, so it still happens when LaunchFlyingCoint returns early.
    Invoke("AddPrize", ADD_PRIZE_DELAY);
}

void Chest::AddPrize() {
    if (ChestsController* controller = _chestsController.get()) controller->AddPrize(_prizeCountValue, _prizeType);
}

void Chest::LaunchFlyingCoint() {
    Transform* target = flyingCoinTarget.get();
    FlyingCoin* coin = flyingCoin.get();
    ChestsPanel* panel = _chestsPanel.get();
    if (!target || !coin || !panel) return;
    // InitChest switched the coin off, so it is turned on again before it is sent on its way.
    coin->gameObject().SetActive(true);
    coin->MoveCoinTo(target->position(), *panel, _prizeCountValue);
}

}  // namespace brigade
