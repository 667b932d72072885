/*
 * Checks the two lists that the scene's shared resources serve: the places walkers may head for
 * and the materials rivals are coloured with. The first test compares the targets before and after
 * the first frame, the second draws many times from a short list and looks at which entries came
 * up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "world/SceneResources.h"

namespace brigade::test {
namespace {

TEST(SceneResourcesTest, WalkTargetsAppendTheDirectChildrenOfInterestsPointsAfterAuthoredOnes) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& authored = scene.CreateGameObject("Fountain");
    GameObject& points = scene.CreateGameObject("Points");
    points.SetTag("InterestsPoints");
    GameObject& a = scene.CreateGameObject("A", &points.transform());
    scene.CreateGameObject("Marker", &a.transform());  // a grandchild: not a target
    GameObject& b = scene.CreateGameObject("B", &points.transform());
    SceneResources& resources = scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
    resources.walkTargets.emplace_back(&authored.transform());
    EXPECT_EQ(SceneResources::instance.get(), &resources);
    EXPECT_EQ(resources.WalkTargets().size(), 1u);  // complete only before the first frame

    // The first frame appends A and B behind the authored fountain, and the order is checked too.
    engine.Frame(0.0f);
    std::vector<Transform*> targets;
    for (const Ref<Transform>& t : resources.WalkTargets()) targets.push_back(t.get());
    EXPECT_EQ(targets, (std::vector<Transform*>{&authored.transform(), &a.transform(), &b.transform()}));
}

TEST(SceneResourcesTest, RandomRivalColourIsDrawnFromTheListEachTime) {
    Engine engine;
    SceneResources& resources = engine.scene().CreateGameObject("SceneResources").AddComponent<SceneResources>();
    // With no colours in the list the draw gives an empty result.
    EXPECT_FALSE(resources.GetRandomEnenmyColor());
    // All three share a name and a colour, so only the identity of the material tells them apart.
    for (int i = 0; i < 3; ++i) resources.enemyRandomColors.push_back(Material::Create("Rival", Color::white()));
    Random::InitState(7);
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
        const auto& colours = resources.enemyRandomColors;
        auto it = std::find(colours.begin(), colours.end(), resources.GetRandomEnenmyColor());
        ASSERT_NE(it, colours.end());
        drawn.insert(static_cast<int>(it - colours.begin()));
    }
    // Sixty draws from three entries leave ample room for each to appear, and the seed keeps the
    // outcome the same on every run.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

}  // namespace
}  // namespace brigade::test
