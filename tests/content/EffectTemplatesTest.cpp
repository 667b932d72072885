#include <gtest/gtest.h>

#include "content/EffectTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/TextMesh.h"
#include "ui/OverheadWidgetsLayout.h"

namespace brigade::test {
namespace {

// A flood of "+1" texts in a close fight must never hide the team sizes
// over the leaders: every score text sorts under every overhead label.
TEST(EffectTemplatesTest, ScoreTextsSortUnderEveryOverheadLabel) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& message = Instantiate(EffectTemplates::ScoreMessage());
    scene.BeginBuild();
    GameObject& leader = scene.CreateGameObject("Leader");
    OverheadWidgetsLayout::Build(leader, false, 2.2f);
    scene.EndBuild();
    const int scoreOrder = message.GetComponent<TextMesh>()->sortingOrder;
    int labels = 0;
    for (const Component* c : scene.components())
        if (const auto* label = dynamic_cast<const TextMesh*>(c); label && &label->gameObject() != &message) {
            ++labels;
            EXPECT_LT(scoreOrder, label->sortingOrder) << label->gameObject().name();
        }
    EXPECT_GE(labels, 2);  // the name and the count
}

}  // namespace
}  // namespace brigade::test
