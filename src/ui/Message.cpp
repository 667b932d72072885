#include "ui/Message.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/TextMesh.h"

namespace brigade {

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
