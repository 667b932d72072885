/*
 * Wraps a character template's build step so that each copy, once built, has a line renderer on
 * its "Hose" child and a firehose controller that knows this line and the three markers.
 */
#include "content/HoseTemplate.h"

#include <utility>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/effects/LineRenderer.h"
#include "teams/FirehoseController.h"

namespace brigade::HoseTemplate {

namespace {

const Color HOSE_RED = Color::FromBytes(150, 24, 20);
constexpr const char* MARKERS[3] = {"HoseStart", "HoseMiddle", "HoseEnd"};

void Equip(GameObject& root) {
    FirehoseController* firehose = root.GetComponent<FirehoseController>();
    Transform* hose = root.transform().Find("Hose");
    if (!firehose || !hose) {
        Log::Warning("Template '{}' has no hose to draw", root.name());
        return;
    }
    // A missing marker stops the work before any line is added, so `firehose->line` is set only
    // when all three points are.
    for (std::size_t i = 0; i < 3; ++i) {
        firehose->linePoints[i] = hose->Find(MARKERS[i]);
        if (!firehose->linePoints[i]) {
            Log::Warning("Template '{}' lacks the hose marker '{}'", root.name(), MARKERS[i]);
            return;
        }
    }
    LineRenderer& line = hose->gameObject().AddComponent<LineRenderer>();
    line.color = HOSE_RED;
    line.SetEnabled(false);
    line.ReservePositions(static_cast<int>(FirehoseController::kUsualHosePoints));
    firehose->line = &line;
}

}  // namespace

ObjectTemplate WithHose(ObjectTemplate character) {
    // Taken out first, because the new closure replaces this same member and has to own the
    // earlier step.
    auto build = std::move(character.build);
    character.build = [build = std::move(build)](GameObject& root) {
        // The earlier step may be empty. It runs first, since Equip looks for the controller and
        // the "Hose" child on the finished copy.
        if (build) build(root);
        Equip(root);
    };
    return character;
}

}  // namespace brigade::HoseTemplate
