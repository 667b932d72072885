#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/CharacterPose.h"
#include "render/DrawList.h"
#include "render/FigureAnimation.h"
#include "render/SceneCollector.h"

namespace brigade::test {
namespace {

class SceneCollectorTest : public ::testing::Test {
protected:
    MeshRenderer& Mesh(PrimitiveType primitive, const Vector3& at, const Vector3& size, bool castShadow = true,
                       const Color& color = Color::white()) {
        GameObject& o = engine.scene().CreateGameObject("Shape");
        o.transform().SetPosition(at);
        auto& mesh = o.AddComponent<MeshRenderer>();
        mesh.primitive = primitive;
        mesh.size = size;
        mesh.castShadow = castShadow;
        mesh.material = Material::Create("Paint", color);
        return mesh;
    }
    DrawList Collect() {
        DrawList list;
        SceneCollector::Collect(engine.scene(), 0, list);
        return list;
    }
    static std::size_t Count(const DrawList::Sets& sets, MeshKind kind) { return sets[static_cast<std::size_t>(kind)].size(); }

    Engine engine;
};

TEST_F(SceneCollectorTest, DrawsOnlyLiveShapes) {
    Mesh(PrimitiveType::Box, {0, 1, 0}, {2, 2, 2});
    Mesh(PrimitiveType::Sphere, {4, 1, 0}, Vector3::one()).SetEnabled(false);
    Mesh(PrimitiveType::Cone, {8, 1, 0}, Vector3::one()).gameObject().SetActive(false);
    const DrawList list = Collect();
    EXPECT_EQ(list.InstanceCount(), 1u);
    EXPECT_EQ(Count(list.solid, MeshKind::Box), 1u);
    EXPECT_EQ(list.blobs.size(), 1u);
}

// Round ends stay round however long the capsule is.
TEST_F(SceneCollectorTest, CapsuleIsAShaftBetweenTwoBalls) {
    Mesh(PrimitiveType::Capsule, {0, 1, 0}, {0.5f, 2, 0.5f});
    const DrawList list = Collect();
    ASSERT_EQ(Count(list.solid, MeshKind::Sphere), 2u);
    ASSERT_EQ(Count(list.solid, MeshKind::Cylinder), 1u);
    const auto& balls = list.solid[static_cast<std::size_t>(MeshKind::Sphere)];
    EXPECT_NEAR(balls[0].model.MultiplyPoint({0, 0.5f, 0}).y, 2.0f, 1e-4f);
    EXPECT_NEAR(balls[1].model.MultiplyPoint({0, -0.5f, 0}).y, 0.0f, 1e-4f);
    const Matrix4& shaft = list.solid[static_cast<std::size_t>(MeshKind::Cylinder)][0].model;
    EXPECT_NEAR(shaft.MultiplyPoint({0, 0.5f, 0}).y - shaft.MultiplyPoint({0, -0.5f, 0}).y, 1.5f, 1e-4f);
}

// Flat shadowless pieces are painted from the lowest up, whatever order they
// were made in; see-through shapes wait for everything solid.
TEST_F(SceneCollectorTest, SortsTheGroundAndSetsTranslucentShapesApart) {
    Mesh(PrimitiveType::Plane, {0, 0.04f, 0}, {10, 0, 10}, false);
    Mesh(PrimitiveType::Box, {0, 0.01f, 0}, {10, 0.02f, 10}, false);
    Mesh(PrimitiveType::Plane, {0, 0, 0}, {50, 0, 50}, false);
    Mesh(PrimitiveType::Sphere, {0, 1, 0}, Vector3::one(), true, Color(0.5f, 0.7f, 1, 0.4f));
    const DrawList list = Collect();
    ASSERT_EQ(list.ground.size(), 3u);
    EXPECT_FLOAT_EQ(list.ground[0].top, 0.0f);
    EXPECT_FLOAT_EQ(list.ground[1].top, 0.02f);
    EXPECT_FLOAT_EQ(list.ground[2].top, 0.04f);
    EXPECT_EQ(Count(list.translucent, MeshKind::Sphere), 1u);
    EXPECT_TRUE(list.blobs.empty());
}

TEST_F(SceneCollectorTest, BuildingPatternGetsItsSizeInWorldUnits) {
    auto& building = Mesh(PrimitiveType::Box, {0, 6, 0}, {11, 12, 11});
    building.surface = SurfaceStyle::Building;
    building.transform().SetLocalScale({2, 1, 1});
    const DrawList list = Collect();
    const auto& surface = list.solid[static_cast<std::size_t>(MeshKind::Box)][0].surface;
    EXPECT_EQ(surface[0], static_cast<float>(SurfaceStyle::Building));
    EXPECT_FLOAT_EQ(surface[1], 22);
    EXPECT_FLOAT_EQ(surface[2], 12);
    EXPECT_FLOAT_EQ(surface[3], 11);
}

TEST_F(SceneCollectorTest, FigureWearsItsColoursAndScalesWithItsHeight) {
    GameObject& person = engine.scene().CreateGameObject("Person");
    auto& figure = person.AddComponent<CharacterFigure>();
    figure.material = Material::Create("Team", Color(0.8f, 0.4f, 0));
    figure.helmet = true;
    figure.height = 3.6f;
    const DrawList list = Collect();
    EXPECT_EQ(list.InstanceCount(), CharacterPose::Build(FigurePose::Idle, 0, true).count);
    float top = 0;
    bool skin = false, team = false;
    for (const auto& set : list.solid)
        for (const MeshInstance& part : set) {
            top = std::max(top, part.model.MultiplyPoint({0, 0.5f, 0}).y);
            skin |= part.color == figure.skinColor;
            team |= part.color == figure.material.color();
        }
    EXPECT_NEAR(top, 3.6f, 0.2f);
    EXPECT_TRUE(skin);
    EXPECT_TRUE(team);
}

TEST_F(SceneCollectorTest, FigureFollowsTheAnimatorAboveIt) {
    GameObject& mob = engine.scene().CreateGameObject("Mob");
    auto& animator = mob.AddComponent<Animator>();
    AnimatorControllerData data;
    data.name = "Mob";
    for (const char* flag : {"isIdle", "isRun", "isWalk", "isFly"}) data.parameters.push_back({flag, false});
    data.layers.push_back({"Base", {{"Idle", {}}}, "", {}});
    animator.SetController(AnimatorController::Create(data));
    auto& figure = engine.scene().CreateGameObject("Body", &mob.transform()).AddComponent<CharacterFigure>();
    figure.pose = FigurePose::Walk;

    EXPECT_EQ(FigureAnimation::PoseOf(figure), FigurePose::Idle);
    animator.SetBool("isRun", true);
    EXPECT_EQ(FigureAnimation::PoseOf(figure), FigurePose::Run);
    animator.SetBool("isFly", true);
    EXPECT_EQ(FigureAnimation::PoseOf(figure), FigurePose::Fly);
    mob.GetComponent<Animator>()->SetController(nullptr);
    EXPECT_EQ(FigureAnimation::PoseOf(figure), FigurePose::Walk);
}

}  // namespace
}  // namespace brigade::test
