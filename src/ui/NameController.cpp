/*
 * Gives a leader its name and paints the name, triangle and marker in the team colour. Name() is
 * empty until SetName has run, and each call for a rival draws again, so a second call may rename
 * the team.
 */
#include "ui/NameController.h"

#include "flow/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TextMesh.h"
#include "world/NamesAndCountry.h"

namespace brigade {

void NameController::SetName(const Color& color) {
    // Cleared first, so a rival with no names source ends with an empty name and label rather than
    // the previous ones.
    _name.clear();
    if (isPlayer) {
        Transform& label = nameText->transform();
        Vector3 flagPlace = flag->transform().localPosition();
        // Only the height and depth come from the flag; the label keeps its own x.
        label.SetLocalPosition({label.localPosition().x, flagPlace.y, flagPlace.z});
        flag->SetEnabled(false);
        _name = Constants::PLAYER_NAME;
    } else if (NamesAndCountry* names = NamesAndCountry::instance.get()) {
        EnemyNameAndFlag pair = names->GetRandomCountryName();
        flag->sprite = pair.flagImage;
        _name = std::move(pair.name);
    } else {
        Log::Error("{} needs a rival name but the scene has no NamesAndCountry", gameObject().name());
    }
    nameText->SetColor(color);
    triangle->SetColor(color);
    marker->SetColor(color);
    nameText->SetText(_name);
}

// Switches off the whole objects, triangle and marker included, whereas SetName disables just the
// flag's renderer for the player.
void NameController::DisableNameAndFlag() {
    for (Component* part : {static_cast<Component*>(nameText), static_cast<Component*>(flag),
                            static_cast<Component*>(triangle), static_cast<Component*>(marker)})
        part->gameObject().SetActive(false);
}

}  // namespace brigade
