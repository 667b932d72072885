/*
 * Writes the team size as plain digits and can switch the text off; on start the player's text is
 * moved once by PLAYER_COUNT_DROP, while a rival's stays as authored.
 */
#include "ui/MembersCounter.h"

#include <string>

#include "platform/core/Transform.h"
#include "platform/ui/TextMesh.h"

namespace brigade {

namespace {
constexpr float PLAYER_COUNT_DROP = 0.6f;
}  // namespace

void MembersCounter::OnStart() {
    if (!isPlayer) return;
    Transform& t = countText->transform();
    t.Translate(t.TransformDirection({0, -PLAYER_COUNT_DROP, 0}));
}

void MembersCounter::SetCount(int value) { countText->SetText(std::to_string(value)); }

void MembersCounter::DisableCounter() { countText->SetEnabled(false); }

}  // namespace brigade
