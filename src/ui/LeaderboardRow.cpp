/*
 * Fills one row's texts and background from a team's standing, and scales the row's container up
 * and back when the player's score shown in it changes. OnCreated has to find the container first;
 * without one the texts still update, but pulsing and hiding do nothing. SetPlace keeps the
 * readable colour and the last score between calls, so a repeat with the same values neither
 * searches for a colour nor starts a pulse.
 */
#include "ui/LeaderboardRow.h"

#include <fmt/format.h>

#include "flow/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/TextContrast.h"

namespace brigade {

namespace {
constexpr float PULSE_SCALE = 1.2f;
constexpr float PULSE_UP_SECONDS = 0.6f;
constexpr float PULSE_BACK_SECONDS = 0.3f;
}  // namespace

void LeaderboardRow::OnCreated() {
    if (transform().childCount() > 0) _container = &transform().GetChild(0);
}

void LeaderboardRow::SetPlace(const std::string& name, int place, int score, const Color& color) {
    _name = name;
    bool isPlayer = name == Constants::PLAYER_NAME;
    // A change of either the team colour or the backdrop makes the cached colour stale. The
    // player's white text bypasses the cache and leaves it intact.
    if (!isPlayer && !(_readableKnown && _readableFor == color && _readableOn == textBackdrop)) {
        _readableKnown = true;
        _readableFor = color;
        _readableOn = textBackdrop;
        _readable = TextContrast::Readable(color, textBackdrop);
    }
    const Color textColor = isPlayer ? Color::white() : _readable;
    nameText->SetText(fmt::format("{}{} {}", placePrefix, place, name));
    nameText->SetColor(textColor);
    scoreText->SetText(fmt::format("{}", score));
    scoreText->SetColor(textColor);
    rowImage->SetColor(isPlayer ? PLAYER_ROW_COLOR : ROW_COLOR);

    if (isPlayer) {
        if (score != _lastScore) Pulse();
    } else if (_playerScaleTween.IsActive()) {
        // Another team took the row: the pulse ends at once, its scale-back included.
        Tween pulse = _playerScaleTween;  // the completion replaces the handle
        pulse.Complete();
    }
    _lastScore = score;
}

void LeaderboardRow::Pulse() {
    if (!_container) return;
    // The scale-back starts from the completion of the growth and takes over the handle: 0.6 s up
    // to 1.2, then 0.3 s back to 1.
    _playerScaleTween = Tween::Scale(*_container, PULSE_SCALE, PULSE_UP_SECONDS).OnComplete([this] {
        _playerScaleTween = Tween::Scale(*_container, 1.0f, PULSE_BACK_SECONDS);
    });
}

void LeaderboardRow::SetEnable(bool value) {
    if (_container) _container->gameObject().SetActive(value);
}

}  // namespace brigade
