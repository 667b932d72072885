/*
 * Sets up captains and burning buildings under a camera looking straight down and checks when the
 * arrows at the screen's edge appear, where they sit and which way they turn. Rivals are added
 * through the spawner, which shows at most seven pointers at once. Later ones wait and take over
 * places in creation order as captains are destroyed. A frame must run after each change before a
 * pointer is read, because pointers update themselves frame by frame. Placement is also tested
 * directly on bare rectangles at two screen sizes, and the fire pointer against a list of
 * buildings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Drawing.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CommandLeader.h"
#include "teams/IFollower.h"
#include "ui/EnemyCompas.h"
#include "ui/EnemyCompassSpawner.h"
#include "ui/FireCompas.h"
#include "ui/ScreenEdgePointer.h"
#include "world/SceneResources.h"

namespace brigade::test {
namespace {

// Looks straight down on the ground at 100 pixels a unit: world x runs
// right and world z up the 1080 x 1920 screen, the origin at its middle.
constexpr float PIXELS_PER_UNIT = 100;
// Turns a screen pixel into the ground point seen there: AtPixel(20, 960) is (-5.2, 0, 0), 20
// pixels from the left edge at half height.
Vector3 AtPixel(float x, float y) { return {(x - 540) / PIXELS_PER_UNIT, 0, (y - 960) / PIXELS_PER_UNIT}; }

// The parts the spawner's pointers are made of. The counter is a child with its own rectangle, so
// it can be turned back upright while the root turns with the arrow. The lambda runs when a
// pointer is created, so it asks for the current scene then.
ObjectTemplate PointerTemplate() {
    return {"EnemyCompass", [](GameObject& root) {
                root.AddComponent<RectTransform>();
                EnemyCompas& compass = root.AddComponent<EnemyCompas>();
                compass.pointerImage = &root.AddComponent<Image>();
                GameObject& counter = Scene::Current().CreateGameObject("Counter", &root.transform());
                compass.counterTextRectTransform = &counter.AddComponent<RectTransform>();
                compass.counterCircleImage = &counter.AddComponent<Image>();
                compass.counterText = &counter.AddComponent<Text>();
            }};
}

// The least a follower needs to be counted in a team. Its object must already have an
// ActorDataForChainConnect, since the accessor dereferences the lookup, and the movement calls do
// nothing.
class Member : public IFollower {
public:
    ActorDataForChainConnect& ActorDataForChain() override { return *GetComponent<ActorDataForChainConnect>(); }
    void SetLeader(ActorDataForChainConnect&) override {}
    void PushInDirection(Vector3) override {}
    void PushUp() override {}
};

class OffScreenPointersTest : public ::testing::Test {
protected:
    OffScreenPointersTest() {
        Screen::SetSize(1080, 1920);
        Scene& scene = engine.scene();
        GameObject& view = scene.CreateGameObject("View");
        view.SetTag(Camera::MAIN_CAMERA_TAG);
        view.transform().SetPosition({0, 20, 0});
        view.transform().SetEulerAngles({90, 0, 0});
        Camera& camera = view.AddComponent<Camera>();
        camera.SetOrthographic(true);
        // The orthographic size is half the view's height: 960 / 100 = 9.6 units, so 19.2 units of
        // ground fill the 1920 pixels.
        camera.SetOrthographicSize(960 / PIXELS_PER_UNIT);

        scene.CreateGameObject("SceneResources").AddComponent<SceneResources>().enemyCompass = PointerTemplate();
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& container = scene.CreateGameObject("Compasses", &canvas.transform());
        // Stretched over the whole canvas, so that positions at the screen's borders can be
        // reached inside it.
        container.AddComponent<RectTransform>().Stretch();
        spawner = &scene.CreateGameObject("EnemyCompassSpawner").AddComponent<EnemyCompassSpawner>();
        spawner->compasesContainer = &container.transform();

        // The player's leader stands at the origin; it is never created, as
        // the pointers only read where it is.
        GameObject& player = scene.CreateGameObject("Player");
        // Switched off before the component is added. In the other order the controller would be
        // created on an active object.
        player.SetActive(false);
        PlayerController::instance = &player.AddComponent<PlayerController>();
    }
    // The instance is static and would otherwise point at a component destroyed along with this
    // engine.
    ~OffScreenPointersTest() override { PlayerController::instance = nullptr; }

    // These are plain pointers: transform must not be used after its captain is destroyed, nor
    // compass after its pointer is gone.
    struct Rival {
        Transform* transform;
        CommandLeader* team;
        EnemyCompas* compass;
    };

    // A captain standing at `at` with `members` followers. Its controller is
    // never created: the pointer only reads its team.
    Rival AddRival(Vector3 at, int members = 0) {
        Scene& scene = engine.scene();
        GameObject& body = scene.CreateGameObject("Captain");
        body.transform().SetPosition(at);
        GameObject& data = scene.CreateGameObject("CaptainData");
        // Off before any component goes on, as with the player. The captain's body is a separate
        // object, so tests can destroy it while the team data stays.
        data.SetActive(false);
        CommandLeader& team = data.AddComponent<CommandLeader>();
        team.SetMainDataForChainConnect(&data.AddComponent<ActorDataForChainConnect>());
        EnemyController& controller = data.AddComponent<EnemyController>();
        controller.leaderController = &team;
        for (int i = 0; i < members; ++i) {
            GameObject& m = scene.CreateGameObject("Member");
            // Added ahead of Member, whose accessor looks for it on the same object.
            m.AddComponent<ActorDataForChainConnect>();
            team.AddTeamMember(m.AddComponent<Member>());
        }
        // The new pointer is taken from the end of the container only if the number of children
        // grew. Without the count, an older pointer could be mistaken for it.
        const std::size_t before = spawner->compasesContainer->children().size();
        spawner->CreateCompass(body.transform(), controller, red);
        EnemyCompas* compass =
            spawner->compasesContainer->children().size() > before
                ? spawner->compasesContainer->children().back()->gameObject().GetComponent<EnemyCompas>()
                : nullptr;
        return {&body.transform(), &team, compass};
    }

    // A pointer can be hidden in two ways: its whole object is off while it waits for a place, and
    // its images are off while its target is in view.
    static bool Visible(const EnemyCompas& c) {
        return c.gameObject().activeInHierarchy() && c.pointerImage->enabled();
    }

    Engine engine;
    EnemyCompassSpawner* spawner = nullptr;
    Material red = Material::Create("Red", Color{1, 0, 0, 1});
};

TEST_F(OffScreenPointersTest, ShownWithinFiftyPixelsOfAnEdgeAndHiddenFurtherIn) {
    const Camera& camera = *Camera::main();
    // One target is 20 pixels inside the left edge and one 20 pixels beyond the right, and both
    // count as off screen. Each of the four points below is 60 pixels inside its nearest edge,
    // just past the 50 pixel band.
    EXPECT_TRUE(ScreenEdgePointer::IsShown(camera, AtPixel(20, 960)));
    EXPECT_TRUE(ScreenEdgePointer::IsShown(camera, AtPixel(1100, 960)));
    for (Vector3 inside : {AtPixel(60, 960), AtPixel(1020, 960), AtPixel(540, 60), AtPixel(540, 1860)})
        EXPECT_FALSE(ScreenEdgePointer::IsShown(camera, inside)) << inside.x << ", " << inside.z;

    Rival nearEdge = AddRival(AtPixel(20, 960));
    // It is 60 pixels from the left edge and 60 from the top, so being near a corner does not make
    // the band wider.
    Rival inside = AddRival(AtPixel(60, 1860));
    engine.Frame(0.02f);
    EXPECT_TRUE(Visible(*nearEdge.compass));
    EXPECT_FALSE(Visible(*inside.compass));
    EXPECT_FALSE(inside.compass->counterText->enabled());
}

TEST_F(OffScreenPointersTest, PlacedOnTheBorderTowardsTheTargetAndTintedInTheTeamColour) {
    // A target 30 units away is 3000 pixels off, far beyond the 540 between the middle and the
    // right edge. Its four followers and the captain make the 5 expected on the counter.
    Rival right = AddRival({30, 0, 0}, 4);
    Rival diagonal = AddRival({30, 0, 30});
    engine.Frame(0.02f);
    RectTransform& r = *right.compass->GetComponent<RectTransform>();
    EXPECT_NEAR(r.canvasPosition().x, 1080, 1e-2f);
    EXPECT_NEAR(r.canvasPosition().y, 960, 1e-2f);
    EXPECT_NEAR(r.transform().localEulerAngles().z, 0, 1e-3f);
    RectTransform& d = *diagonal.compass->GetComponent<RectTransform>();
    EXPECT_NEAR(d.canvasPosition().x, 1080, 1e-2f);
    EXPECT_NEAR(d.canvasPosition().y, 1920, 1e-2f) << "the top-right corner, whatever the HUD shows there";
    EXPECT_NEAR(d.transform().localEulerAngles().z, 45, 1e-3f);
    // The counter stays upright while the arrow turns, and counts the captain.
    EXPECT_NEAR(
        Quaternion::Angle(diagonal.compass->counterTextRectTransform->transform().rotation(), Quaternion::identity()),
        0, 1e-3f);
    EXPECT_EQ(right.compass->counterText->text(), "5");
    EXPECT_EQ(right.compass->pointerImage->color(), red.color());
    EXPECT_EQ(right.compass->counterCircleImage->color(), red.color());
}

TEST_F(OffScreenPointersTest, PlacementPutsEveryDirectionOnTheBorderInACornerForTheDiagonals) {
    struct Case {
        Vector2 screen;
        Vector3 direction;
        Vector2 pixel;
        float angle;
    };
    // x = w/2 + w cos, y = h/2 + h sin, each clamped to the screen: a corner
    // as soon as both |cos| and |sin| reach 0.5, the top band included.
    const float c30 = std::cos(30 * Mathf::Deg2Rad), s30 = std::sin(30 * Mathf::Deg2Rad);
    // For (0.9, 0, 0.3) the length is sqrt(0.9), so the sine is about 0.316 and y is 960 + 1920 *
    // 0.316, about 1567. The cosine is about 0.949, which would put x near 1565, so it is clamped
    // to 1080. At 30 degrees the sine is 0.5 and y just reaches 1920.
    const Case cases[] = {
        {{1080, 1920}, {1, 0, 0}, {1080, 960}, 0},
        {{1080, 1920}, {1, 0, 1}, {1080, 1920}, 45},
        {{1080, 1920}, {0, 0, 1}, {540, 1920}, 90},
        {{1080, 1920}, {-1, 0, 1}, {0, 1920}, 135},
        {{1080, 1920}, {-1, 0, 0}, {0, 960}, 180},
        {{1080, 1920}, {-1, 0, -1}, {0, 0}, -135},
        {{1080, 1920}, {0, 0, -1}, {540, 0}, -90},
        {{1080, 1920}, {1, 0, -1}, {1080, 0}, -45},
        {{1080, 1920}, {c30, 0, s30}, {1080, 1920}, 30},
        {{1080, 1920}, {0.9f, 0, 0.3f}, {1080, 960 + 1920 * 0.3f / std::sqrt(0.9f)}, 18.43495f},
        {{540, 960}, {0, 0, 1}, {270, 960}, 90},
        {{540, 960}, {-1, 0, 1}, {0, 960}, 135},
    };
    for (const Case& c : cases) {
        // Set before the pointer is created, so that the pointer and the size passed to Place
        // agree.
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        GameObject& pointer = engine.scene().CreateGameObject("Pointer", spawner->compasesContainer);
        RectTransform& rect = pointer.AddComponent<RectTransform>();
        // Starts from a point other than the origin to show that only the difference between the
        // two positions matters.
        ScreenEdgePointer::Place(rect, {2, 0, 2}, Vector3{2, 0, 2} + c.direction, c.screen.x, c.screen.y);
        EXPECT_NEAR(rect.canvasPosition().x, c.pixel.x, 1e-1f) << c.screen.x << " " << c.angle;
        EXPECT_NEAR(rect.canvasPosition().y, c.pixel.y, 1e-1f) << c.screen.x << " " << c.angle;
        // Compares rotations, not angle numbers, as -135 and 225 degrees are the same turn.
        EXPECT_NEAR(Quaternion::Angle(pointer.transform().localRotation(), Quaternion::Euler(0, 0, c.angle)), 0, 1e-2f)
            << c.angle;
    }
    Screen::SetSize(1080, 1920);  // the screen is shared with the tests after this one
}

TEST_F(OffScreenPointersTest, EighthAndNinthWaitAndShowInCreationOrderAsPlacesFree) {
    std::vector<Rival> rivals;
    // All nine stand off screen, so a pointer that is missing can only be one still waiting for a
    // place.
    for (int i = 0; i < 9; ++i) rivals.push_back(AddRival({30, 0, static_cast<float>(i)}));
    engine.Frame(0.02f);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Visible(*rivals[i].compass)) << i;
    EXPECT_FALSE(rivals[7].compass->gameObject().activeSelf());
    EXPECT_FALSE(rivals[8].compass->gameObject().activeSelf());

    Destroy(rivals[0].transform->gameObject());
    engine.Frame(0.02f);  // the captain goes
    engine.Frame(0.02f);  // its pointer notices and goes
    engine.Frame(0.02f);
    // The freed place goes to the eighth, which was created first of the two waiting. The ninth
    // stays off until another captain goes.
    EXPECT_TRUE(Visible(*rivals[7].compass));
    EXPECT_FALSE(rivals[8].compass->gameObject().activeSelf());

    Destroy(rivals[1].transform->gameObject());
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    EXPECT_TRUE(Visible(*rivals[8].compass));
    // Nine captains less two leave seven, so every remaining pointer has a place and none waits.
    EXPECT_EQ(spawner->currentActiveCompassesCount, 7);
    EXPECT_EQ(spawner->WaitingCount(), 0);
}

TEST_F(OffScreenPointersTest, DestroyedVisiblePointerWithNoneWaitingFreesItsPlaceForALaterCaptain) {
    std::vector<Rival> rivals;
    for (int i = 0; i < 7; ++i) rivals.push_back(AddRival({30, 0, static_cast<float>(i)}));
    Destroy(rivals[0].transform->gameObject());
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    // With nobody waiting, the count has to drop from 7 to 6. If the place stayed taken, the
    // captain added next would wait for ever.
    EXPECT_EQ(spawner->currentActiveCompassesCount, 6);
    Rival late = AddRival({-30, 0, 0});
    engine.Frame(0.02f);
    EXPECT_TRUE(Visible(*late.compass));
    EXPECT_EQ(spawner->WaitingCount(), 0);
}

// Headless runs skip the placing, but a pointer still goes with its captain
// and hands its place to one that waits, frame for frame as when drawn.
TEST_F(OffScreenPointersTest, AnUndrawnPointerStillGoesWithItsCaptainAndFreesItsPlace) {
    std::vector<Rival> rivals;
    for (int i = 0; i < 8; ++i) rivals.push_back(AddRival({30, 0, static_cast<float>(i)}));
    Drawing::SetOn(false);
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards, unlike
    // the plain compass pointer.
    Ref<GameObject> gone = &rivals[0].compass->gameObject();
    Destroy(rivals[0].transform->gameObject());
    engine.Frame(0.02f);  // the captain goes
    engine.Frame(0.02f);  // its pointer notices and goes
    // Read while drawing is still off and checked later. There is no third frame here: the waiting
    // pointer must be switched on in the same frame in which the old one goes.
    const bool waitingShown = rivals[7].compass->gameObject().activeSelf();
    // The switch is static, so it is put back before the results are checked.
    Drawing::SetOn(true);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(waitingShown);
    EXPECT_EQ(spawner->currentActiveCompassesCount, 7);
}

TEST_F(OffScreenPointersTest, FirePointerAimsAtTheNearestBurningBuildingWhileItIsOffScreen) {
    Scene& scene = engine.scene();
    CityFirestController& fires = scene.CreateGameObject("Fires").AddComponent<CityFirestController>();
    GameObject& pointer = scene.CreateGameObject("FireCompass", spawner->compasesContainer);
    pointer.AddComponent<RectTransform>();
    GameObject& container = scene.CreateGameObject("Arrow", &pointer.transform());
    GameObject& icon = scene.CreateGameObject("Icon", &container.transform());
    // Both fields are filled inside the build, so the pointer already has its container and icon
    // when it starts.
    scene.BeginBuild();
    FireCompas& compass = pointer.AddComponent<FireCompas>();
    compass.container = &container;
    compass.fireImageRect = &icon.AddComponent<RectTransform>();
    scene.EndBuild();

    engine.Frame(0.02f);
    // Nothing burns yet, so there is no target and the arrow stays hidden.
    EXPECT_FALSE(container.activeSelf());

    // Buildings that are never created: the director only lists them.
    auto burning = [&](Vector3 at) {
        GameObject& building = scene.CreateGameObject("Building");
        // Off before the fire controller is added, which keeps it from being created. The returned
        // id is the key for removing the building again.
        building.SetActive(false);
        building.transform().SetPosition(at);
        fires.AddFireBuilding(building.GetInstanceID(), building.AddComponent<BuildingFireController>());
        return building.GetInstanceID();
    };
    // This one is 40 units from the player and the next one 30, so the second becomes the target
    // although it was added later.
    const int far = burning({-40, 0, 0});
    const int near = burning({0, 0, 30});
    engine.Frame(0.02f);
    EXPECT_EQ(compass.Target(), (Vector3{0, 0, 30}));
    ASSERT_TRUE(container.activeSelf());
    // The target lies straight up the screen, so the pointer sits on the top border, turned by 90
    // degrees, while the icon inside it stays upright.
    EXPECT_NEAR(pointer.GetComponent<RectTransform>()->canvasPosition().y, 1920, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(icon.transform().rotation(), Quaternion::identity()), 0, 1e-3f);

    fires.RemoveFireBuilding(near);
    // It is about 1.4 units away and appears at pixel (640, 1060). The pointer looks only at the
    // nearest fire, so it hides even though the far building still burns off screen.
    burning({1, 0, 1});  // nearest now, and on screen
    engine.Frame(0.02f);
    EXPECT_FALSE(container.activeSelf());
    fires.RemoveFireBuilding(far);
}

}  // namespace
}  // namespace brigade::test
