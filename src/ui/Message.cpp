#include "ui/Message.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/TextMesh.h"

namespace brigade {

void Message::SetCrowd(int afloat) {
    if (!messageText) return;
    if (_restLineHeight < 0) {
        _restLineHeight = messageText->lineHeight;
        _restAlpha = messageText->GetAlpha();
    }
    const float beyond = static_cast<float>(std::max(0, afloat - CROWD_FREE));
    messageText->lineHeight = _restLineHeight * std::max(CROWD_SMALLEST, 1 - CROWD_STEP * beyond);
    messageText->SetAlpha(_restAlpha * std::max(CROWD_FAINTEST, 1 - CROWD_STEP * beyond));
}

void Message::SetText(const std::string& text, const Vector3& position) {
    if (!messageText) return;
    // A message taken again while still floating starts over: its earlier
    // tweens go, so their completion cannot cut the new showing short.
    _scaleTween.Kill();
    _moveTween.Kill();
    transform().SetPosition(position);
    messageText->SetText(text);
    Transform& element = messageText->transform();
    element.SetLocalScale({START_SCALE, START_SCALE, 0});
    _scaleTween = Tween::Scale(element, END_SCALE, SCALE_SECONDS);
    _moveTween = Tween::LocalMove(element, transform().localPosition() + DRIFT, MOVE_SECONDS)
                     .SetEase(Ease::Linear)
                     .OnComplete([this] { gameObject().SetActive(false); });
}

void Message::OnDisabled() {
    // The move ends the showing at 0.8 s; the 0.9 s shrink is cut short
    // and lands on its end value.
    _scaleTween.Complete();
    _moveTween.Complete();
}

}  // namespace brigade
