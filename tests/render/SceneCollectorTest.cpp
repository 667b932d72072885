/*
 * Builds small scenes in an engine, runs the collector over them and checks which list of the
 * DrawList each shape ends up in, and with what matrix, size or colour. The fixture's own
 * collecting passes no view; tests of culling, distance and fading make a RenderView and call the
 * collector themselves. Fading also needs the frame calls of OcclusionFade around the collecting.
 * The animator test leaves the collector out and asks for a figure's pose directly.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/TextMesh.h"
#include "render/CharacterPose.h"
#include "render/DrawList.h"
#include "render/FigureAnimation.h"
#include "render/OcclusionFade.h"
#include "render/RenderView.h"
#include "render/SceneCollector.h"

namespace brigade::test {
namespace {

class SceneCollectorTest : public ::testing::Test {
protected:
    // Returns the component so that a test can change it further before collecting. The castShadow
    // flag also matters for sorting: flat pieces without a shadow go to the ground list.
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
    static const std::vector<MeshInstance>& Plain(const DrawList::Sets& sets, MeshKind kind) {
        // A slot stands for a mesh kind and a surface style together, so a box with the Building
        // style is not counted here.
        return sets[DrawList::Slot(kind, SurfaceStyle::Plain)];
    }
    static std::size_t Count(const DrawList::Sets& sets, MeshKind kind) { return Plain(sets, kind).size(); }

    Engine engine;
};

TEST_F(SceneCollectorTest, LabelsOfANegativeOrderAreSetApartToBeDrawnUnderTheRest) {
    auto label = [&](const char* name, int order) {
        TextMesh& text = engine.scene().CreateGameObject(name).AddComponent<TextMesh>();
        text.sortingOrder = order;
        return &text;
    };
    const TextMesh* count = label("Count", 0);
    const TextMesh* score = label("Score", -1);
    const TextMesh* name = label("Name", 2);
    const DrawList list = Collect();
    // Compares addresses, so the very same components must come back, not equal copies.
    EXPECT_EQ(list.labelsUnder, std::vector<const TextMesh*>{score});
    EXPECT_EQ(list.labels, (std::vector<const TextMesh*>{count, name}));
}

TEST_F(SceneCollectorTest, DrawsOnlyLiveShapes) {
    Mesh(PrimitiveType::Box, {0, 1, 0}, {2, 2, 2});
    // Disabling the component and deactivating its object are separate switches, and either one
    // must keep the shape out.
    Mesh(PrimitiveType::Sphere, {4, 1, 0}, Vector3::one()).SetEnabled(false);
    Mesh(PrimitiveType::Cone, {8, 1, 0}, Vector3::one()).gameObject().SetActive(false);
    const DrawList list = Collect();
    EXPECT_EQ(list.InstanceCount(), 1u);
    EXPECT_EQ(Count(list.solid, MeshKind::Box), 1u);
    // The one blob belongs to the box; shapes that are switched off leave none.
    EXPECT_EQ(list.blobs.size(), 1u);
}

// Round ends stay round however long the capsule is.
TEST_F(SceneCollectorTest, CapsuleIsAShaftBetweenTwoBalls) {
    // Centred at height 1 and 2 high, the capsule spans 0 to 2, and its balls are 0.5 across.
    Mesh(PrimitiveType::Capsule, {0, 1, 0}, {0.5f, 2, 0.5f});
    const DrawList list = Collect();
    ASSERT_EQ(Count(list.solid, MeshKind::Sphere), 2u);
    ASSERT_EQ(Count(list.solid, MeshKind::Cylinder), 1u);
    const auto& balls = Plain(list.solid, MeshKind::Sphere);
    // The top of the unit ball maps to the top of the capsule, so the upper ball has to come first
    // in the list.
    EXPECT_NEAR(balls[0].model.MultiplyPoint({0, 0.5f, 0}).y, 2.0f, 1e-4f);
    EXPECT_NEAR(balls[1].model.MultiplyPoint({0, -0.5f, 0}).y, 0.0f, 1e-4f);
    const Matrix4& shaft = Plain(list.solid, MeshKind::Cylinder)[0].model;
    // The shaft runs between the ball centres, at 0.25 and 1.75, which makes it 1.5 long.
    EXPECT_NEAR(shaft.MultiplyPoint({0, 0.5f, 0}).y - shaft.MultiplyPoint({0, -0.5f, 0}).y, 1.5f, 1e-4f);
}

// Flat shadowless pieces are painted from the lowest up, whatever order they
// were made in; see-through shapes wait for everything solid.
TEST_F(SceneCollectorTest, SortsTheGroundAndSetsTranslucentShapesApart) {
    Mesh(PrimitiveType::Plane, {0, 0.04f, 0}, {10, 0, 10}, false);
    // The upper face counts, not the centre: 0.01 plus half of 0.02 gives 0.02, which places this
    // box between the two planes.
    Mesh(PrimitiveType::Box, {0, 0.01f, 0}, {10, 0.02f, 10}, false);
    Mesh(PrimitiveType::Plane, {0, 0, 0}, {50, 0, 50}, false);
    Mesh(PrimitiveType::Sphere, {0, 1, 0}, Vector3::one(), true, Color(0.5f, 0.7f, 1, 0.4f));
    const DrawList list = Collect();
    ASSERT_EQ(list.ground.size(), 3u);
    EXPECT_FLOAT_EQ(list.ground[0].top, 0.0f);
    EXPECT_FLOAT_EQ(list.ground[1].top, 0.02f);
    EXPECT_FLOAT_EQ(list.ground[2].top, 0.04f);
    EXPECT_EQ(Count(list.translucent, MeshKind::Sphere), 1u);
    // The sphere leaves no blob although its castShadow is set, because it is translucent.
    EXPECT_TRUE(list.blobs.empty());
}

TEST_F(SceneCollectorTest, BuildingPatternGetsItsSizeInWorldUnits) {
    auto& building = Mesh(PrimitiveType::Box, {0, 6, 0}, {11, 12, 11});
    building.surface = SurfaceStyle::Building;
    building.transform().SetLocalScale({2, 1, 1});
    const DrawList list = Collect();
    ASSERT_EQ(Count(list.solid, MeshKind::Box), 0u);
    const auto& walls = list.solid[DrawList::Slot(MeshKind::Box, SurfaceStyle::Building)];
    ASSERT_EQ(walls.size(), 1u);
    // The size of 11 times the transform's scale of 2. The instance carries the product, so the
    // scale is not lost.
    EXPECT_FLOAT_EQ(walls[0].size[0], 22);
    EXPECT_FLOAT_EQ(walls[0].size[1], 12);
    EXPECT_FLOAT_EQ(walls[0].size[2], 11);
}

TEST_F(SceneCollectorTest, FigureWearsItsColoursAndScalesWithItsHeight) {
    GameObject& person = engine.scene().CreateGameObject("Person");
    auto& figure = person.AddComponent<CharacterFigure>();
    figure.material = Material::Create("Team", Color(0.8f, 0.4f, 0));
    figure.helmet = true;
    figure.height = 3.6f;
    const DrawList list = Collect();
    // Expects one instance for each part of the idle pose; the helmet flag has to match the
    // figure's, since it is passed to the pose builder too.
    EXPECT_EQ(list.InstanceCount(), CharacterPose::Build(FigurePose::Idle, 0, true).count);
    float top = 0;
    bool skin = false, team = false;
    for (const auto& set : list.solid)
        for (const MeshInstance& part : set) {
            // Maps the top of each unit part into the world; the highest one gives the figure's
            // height. The tolerance below allows for the shape of the parts.
            top = std::max(top, part.model.MultiplyPoint({0, 0.5f, 0}).y);
            skin |= part.color == figure.skinColor;
            team |= part.color == figure.material.color();
        }
    EXPECT_NEAR(top, 3.6f, 0.2f);
    EXPECT_TRUE(skin);
    EXPECT_TRUE(team);
}

// What the camera cannot see is left out; what it sees in part stays.
TEST_F(SceneCollectorTest, LeavesOutWhatIsOffScreen) {
    Mesh(PrimitiveType::Box, {0, 1, 20}, {2, 2, 2});   // ahead
    Mesh(PrimitiveType::Box, {0, 1, -20}, {2, 2, 2});  // behind the camera
    Mesh(PrimitiveType::Box, {60, 1, 20}, {2, 2, 2});  // far to the side
    Mesh(PrimitiveType::Box, {6, 1, 20}, {4, 2, 2});   // across the right edge
    GameObject& person = engine.scene().CreateGameObject("Person");
    person.transform().SetPosition({-60, 0, 20});
    person.AddComponent<CharacterFigure>();
    // With 50 degrees as the vertical angle, half the picture at distance 20 is about 9.3 high
    // and, at 540 by 960, 5.2 wide. The last box spans x from 4 to 8 and so crosses the edge.
    const RenderView view = RenderView::Perspective({0, 1, 0}, Quaternion::identity(), 50, 540, 960);
    DrawList list;
    SceneCollector::Collect(engine.scene(), 0, list, &view);
    // The box ahead and the one across the edge remain; the figure at x = -60 adds no parts.
    EXPECT_EQ(list.InstanceCount(), 2u);
    EXPECT_EQ(list.blobs.size(), 2u);
}

// A figure a few pixels tall is three blocks; close up it has all its parts.
TEST_F(SceneCollectorTest, DistantFiguresAreSimpler) {
    GameObject& person = engine.scene().CreateGameObject("Person");
    person.AddComponent<CharacterFigure>().helmet = true;
    // The same list serves both distances, so Collect has to empty it first, or the second count
    // would include the first.
    DrawList list;
    for (float distance : {8.0f, 400.0f}) {
        const RenderView view = RenderView::Perspective({0, 1, -distance}, Quaternion::identity(), 50, 540, 960);
        SceneCollector::Collect(engine.scene(), 0, list, &view);
        // The 100 only tells the two sampled distances apart; it is not the distance at which the
        // collector switches.
        const std::size_t expected = distance < 100 ? CharacterPose::Build(FigurePose::Idle, 0, true).count
                                                    : CharacterPose::BuildDistant(true).count;
        EXPECT_EQ(list.InstanceCount(), expected) << distance;
    }
}

// Round shapes a few pixels wide take the meshes with fewer facets; boxes
// have none to spare.
TEST_F(SceneCollectorTest, DistantRoundShapesHaveFewerFacets) {
    Mesh(PrimitiveType::Capsule, {0, 1, 0}, {1, 2, 1});
    Mesh(PrimitiveType::Box, {2, 1, 0}, {1, 1, 1});
    DrawList list;
    // Taking 50 degrees as the vertical angle, one unit covers about 129 pixels at distance 8 and
    // under 3 at distance 400.
    for (float distance : {8.0f, 400.0f}) {
        const RenderView view = RenderView::Perspective({0, 1, -distance}, Quaternion::identity(), 50, 540, 960);
        SceneCollector::Collect(engine.scene(), 0, list, &view);
        const bool far = distance > 100;
        EXPECT_EQ(Count(list.solid, far ? MeshKind::SmallSphere : MeshKind::Sphere), 2u) << distance;
        EXPECT_EQ(Count(list.solid, far ? MeshKind::SmallCylinder : MeshKind::Cylinder), 1u) << distance;
        EXPECT_EQ(Count(list.solid, MeshKind::Box), 1u) << distance;
        // Two balls, a shaft and a box at either distance: the choice of mesh changes, the number
        // of instances does not.
        EXPECT_EQ(list.InstanceCount(), 4u) << distance;
    }
}

TEST_F(SceneCollectorTest, FigureFollowsTheAnimatorAboveIt) {
    GameObject& mob = engine.scene().CreateGameObject("Mob");
    auto& animator = mob.AddComponent<Animator>();
    AnimatorControllerData data;
    data.name = "Mob";
    for (const char* flag : {"isIdle", "isRun", "isWalk", "isFly"}) data.parameters.push_back({flag, false});
    data.layers.push_back({"Base", {{"Idle", {}}}, "", {}});
    animator.SetController(AnimatorController::Create(data));
    // The figure sits on a child object without an animator of its own, so the pose has to be
    // found by looking up the hierarchy.
    auto& figure = engine.scene().CreateGameObject("Body", &mob.transform()).AddComponent<CharacterFigure>();
    // The figure's own pose is the fallback. It differs from Idle so that the checks can tell the
    // two sources apart.
    figure.pose = FigurePose::Walk;

    EXPECT_EQ(FigureAnimation::PoseOf(figure), FigurePose::Idle);
    // The engine is not updated between setting a flag and asking, so the new pose must show at
    // once.
    animator.SetBool("isRun", true);
    EXPECT_EQ(FigureAnimation::PoseOf(figure), FigurePose::Run);
    // isRun is still set, so this also checks that flying wins over running.
    animator.SetBool("isFly", true);
    EXPECT_EQ(FigureAnimation::PoseOf(figure), FigurePose::Fly);
    // Without a controller the flags no longer count, and the figure's own Walk comes back.
    mob.GetComponent<Animator>()->SetController(nullptr);
    EXPECT_EQ(FigureAnimation::PoseOf(figure), FigurePose::Walk);
}

// Seen from behind and above the leader: the building between them fades,
// its neighbour off to the side does not, and both stop water jets.
TEST_F(SceneCollectorTest, ABuildingInFrontOfTheLeaderGoesSeeThrough) {
    const Vector3 leader{0, 1, 0};
    // The line to the eye rises 22 over 15 units of depth. Over the tall box, z from -2 to -6, it
    // is about 3.9 to 9.8 high, well below the top at 20; over the bench it is already above 3.
    const Vector3 eye = leader + Vector3(0, 22, -15);
    const RenderView view = RenderView::Perspective(eye, Quaternion::LookRotation(leader - eye), 50, 540, 960);
    MeshRenderer& between = Mesh(PrimitiveType::Box, {0, 10, -4}, {8, 20, 4});
    Mesh(PrimitiveType::Box, {14, 6, 4}, {8, 12, 8});
    Mesh(PrimitiveType::Box, {0, 0.4f, -2}, {2, 0.8f, 1});  // a bench in the way is too low to hide anyone
    between.surface = SurfaceStyle::Building;
    OcclusionFade fade;
    const std::vector<Vector3> focus{leader};
    DrawList list;
    // One second is longer than the whole fade, so a single frame brings the building to its final
    // opacity.
    fade.BeginFrame(1.0f);
    SceneCollector::Collect(engine.scene(), 0, list, &view, &fade, focus);
    // Opacities are asked for while collecting, so the collecting has to stay between BeginFrame
    // and EndFrame.
    fade.EndFrame();
    const auto& faded = list.faded[DrawList::Slot(MeshKind::Box, SurfaceStyle::Building)];
    ASSERT_EQ(faded.size(), 1u);
    EXPECT_FLOAT_EQ(faded[0].color.a, OcclusionFade::FADED);
    EXPECT_EQ(Count(list.solid, MeshKind::Box), 2u) << "the neighbour and the bench stay solid";
    // The building counts as a wall even while it is faded.
    EXPECT_EQ(list.walls.size(), 1u) << "only building walls stop jets";

    DrawList unfaded;
    SceneCollector::Collect(engine.scene(), 0, unfaded, &view);
    EXPECT_TRUE(unfaded.faded[DrawList::Slot(MeshKind::Box, SurfaceStyle::Building)].empty()) << "no focus, no fading";
}

}  // namespace
}  // namespace brigade::test
