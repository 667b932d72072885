/*
 * Hands prizes to the chests and runs the score label and the no-keys hint. InitChestsPanel has to
 * come first: it collects the chests and takes the label's transform, without which ShowAddScore
 * does nothing. A flying coin calls ShowAddScore once it has shrunk away.
 */
#include "chests/ChestsPanel.h"

#include <fmt/format.h>

#include "chests/Chest.h"
#include "chests/ChestsController.h"
#include "chests/Prize.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace brigade {

void ChestsPanel::InitChestsPanel(ChestsController& chestsController, const std::vector<Prize>& prizes) {
    _chestController = &chestsController;
    // Cleared first, so a second call would not list a chest twice.
    _chests.clear();
    for (Transform* child : transform().children())
        if (Chest* chest = child->gameObject().GetComponent<Chest>()) _chests.push_back(chest);
    if (prizes.empty()) {
        Log::Warning("Chest panel has no prizes to hide; its chests stay empty");
    } else {
        // Each chest draws on its own, so several may hide the same prize.
        for (Chest* chest : _chests)
            chest->InitChest(chestsController, *this, prizes[Random::Range(0, static_cast<int>(prizes.size()))]);
    }
    if (continueButton) continueButton->onClick.AddListener(&chestsController, &ChestsController::HideChests);
    if (!scoreAddPointText) return;
    scoreAddPointTextTransform = &scoreAddPointText->transform();
    scoreAddPointText->SetText("0");
}

void ChestsPanel::ShowAddScore(int value) {
    if (!scoreAddPointTextTransform) return;
    Transform& label = *scoreAddPointTextTransform;
    // The new amount appears at the peak of the bump, after 0.5 s; the label then takes 0.2 s to
    // settle back to 1.
    Tween::Scale(label, BUMP_SCALE, BUMP_TIME).OnComplete([this, value] {
        scoreAddPointText->SetText(fmt::format("+{0}", value));
        Tween::Scale(*scoreAddPointTextTransform, 1, SETTLE_TIME);
    });
}

void ChestsPanel::OnEnabled() {
    if (noKeysText) noKeysText->gameObject().SetActive(false);
}

void ChestsPanel::ShowNoKeysLeft() {
    if (!noKeysText) return;
    noKeysText->SetText(NO_KEYS_LEFT);
    noKeysText->gameObject().SetActive(true);
    Transform& hint = noKeysText->transform();
    hint.SetLocalScale(Vector3::one() * BUMP_SCALE);
    Tween::Scale(hint, 1, BUMP_TIME);
}

}  // namespace brigade
