/*
 * Builds the widgets over a leader's head from plain scene objects and checks the text, colour,
 * position and visibility they end up with. Part makes a child with one component, and Label wires
 * four such children into a NameController. Some widgets do their setup in a frame, so those tests
 * fill in the fields first and then run a zero-length frame before checking. The fire bar tests
 * instead queue their calls to run inside a physics step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "camera/ToCameraRotator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "ui/CrownController.h"
#include "ui/MembersCounter.h"
#include "ui/NameController.h"
#include "ui/RadialBarController.h"
#include "world/NamesAndCountry.h"
#include "world/SceneResources.h"

namespace brigade::test {
namespace {

const Color TEAM(0.2f, 0.7f, 0.9f);

// A leader object carrying the widgets over its head.
class OverheadWidgetsTest : public ::testing::Test {
protected:
    // Makes a new object on each call, so a test that needs the same leader again keeps the
    // reference.
    GameObject& Leader() { return scene.CreateGameObject("Leader"); }
    template <class T>
    T& Part(GameObject& parent, const char* name, Vector3 localPosition = {}) {
        GameObject& go = scene.CreateGameObject(name, &parent.transform());
        go.transform().SetLocalPosition(localPosition);
        return go.AddComponent<T>();
    }

    NameController& Label(bool isPlayer) {
        GameObject& leader = Leader();
        auto& label = leader.AddComponent<NameController>();
        label.isPlayer = isPlayer;
        // Name and flag differ in x, y and z, which lets the player test tell the positions apart:
        // it expects y 2.6 and z 0.3 from the flag, with x still at 0.8.
        label.nameText = &Part<TextMesh>(leader, "Name", {0.8f, 2.4f, 0.1f});
        label.flag = &Part<SpriteRenderer>(leader, "Flag", {-0.8f, 2.6f, 0.3f});
        label.triangle = &Part<SpriteRenderer>(leader, "Triangle");
        label.marker = &Part<SpriteRenderer>(leader, "Marker");
        return label;
    }

    // Must stay above scene, which binds to it during construction.
    Engine engine;
    Scene& scene = engine.scene();
};

TEST_F(OverheadWidgetsTest, PlayersLabelReadsYouInItsColourWhereTheFlagWouldBe) {
    NameController& label = Label(true);
    label.SetName(TEAM);
    EXPECT_EQ(label.Name(), "YOU");
    EXPECT_EQ(label.nameText->text(), "YOU");
    EXPECT_EQ(label.nameText->color(), TEAM);
    EXPECT_EQ(label.marker->color(), TEAM);
    EXPECT_FALSE(label.flag->enabled());
    EXPECT_EQ(label.nameText->transform().localPosition(), Vector3(0.8f, 2.6f, 0.3f));
}

TEST_F(OverheadWidgetsTest, RivalsLabelDrawsANameWithItsFlagAndCanBeHidden) {
    ObjectTemplate names{"Names", [](GameObject& root) {
                             root.AddComponent<NamesAndCountry>().countryNames = {
                                 {CountryTypes::France, Sprite{"Flags/France"}, "Names/France", {}}};
                         }};
    // With one country listed the flag can only be France's, but the name may be any entry of its
    // list, hence Contains below instead of equality.
    Instantiate(names);
    NameController& label = Label(false);
    label.SetName(TEAM);
    const auto& france = NamesAndCountry::instance->countryNames[0].NamesStrings;
    EXPECT_THAT(france, ::testing::Contains(label.Name()));
    EXPECT_EQ(label.nameText->text(), label.Name());
    EXPECT_EQ(label.flag->sprite.name, "Flags/France");
    EXPECT_EQ(label.triangle->color(), TEAM);

    label.DisableNameAndFlag();
    // Hiding also covers the triangle and marker, which the method's name leaves out, and it
    // deactivates whole objects.
    for (Component* part : std::initializer_list<Component*>{label.nameText, label.flag, label.triangle, label.marker})
        EXPECT_FALSE(part->gameObject().activeSelf()) << part->gameObject().name();
}

TEST_F(OverheadWidgetsTest, CounterShowsTheTeamSizeAndSitsLowerOverThePlayer) {
    GameObject& leader = Leader();
    auto& counter = leader.AddComponent<MembersCounter>();
    counter.isPlayer = true;
    counter.countText = &Part<TextMesh>(leader, "Count", {0, 3, 0});
    // The drop from 3 to 2.4 happens in this frame, so isPlayer and countText have to be set
    // before it.
    engine.Frame(0.0f);
    EXPECT_NEAR(counter.countText->transform().localPosition().y, 2.4f, 1e-5f);
    counter.SetCount(1);
    EXPECT_EQ(counter.countText->text(), "1");
    counter.DisableCounter();
    EXPECT_FALSE(counter.countText->enabled());
}

// The fire bar, updated from inside a physics step as the leaders do, where
// the frame time is the 0.02 s step.
class FireBarTest : public OverheadWidgetsTest {
protected:
    struct Stepper : Component {
        std::function<void()> step;
        void OnPhysicsStep() override {
            // The function is moved out before it is called, so a queued step runs once even if
            // more physics steps follow.
            if (step) std::exchange(step, {})();
        }
    };

    FireBarTest() {
        GameObject& leader = Leader();
        bar = &leader.AddComponent<RadialBarController>();
        // The canvas is a child of the leader, so hiding it leaves the controller and the stepper
        // active for the next Report.
        GameObject& canvas = scene.CreateGameObject("BarCanvas", &leader.transform());
        bar->radialBarCanvas = &canvas.transform();
        bar->radialBar = &Part<Image>(canvas, "Bar");
        bar->timeText = &Part<Text>(canvas, "Time");
        stepper = &leader.AddComponent<Stepper>();
    }

    void Report(float health, float speed = 1.0f) {
        stepper->step = [=, this] {
            bar->SetFireBarEnabled(true);
            bar->UpdateFireBar(health, 100.0f, speed);
        };
        // One step's length of time, so the queued calls have run by the time Report returns.
        engine.Frame(0.02f);
    }
    bool Shown() const { return bar->radialBarCanvas->gameObject().activeSelf(); }

    RadialBarController* bar = nullptr;
    Stepper* stepper = nullptr;
};

TEST_F(FireBarTest, FirstHealthReportedIsTheFullBar) {
    // The maximum passed is 100, yet 80 fills the bar: the first health becomes the full value,
    // and 40 then gives 40 / 80 = 0.5.
    Report(80);
    EXPECT_FLOAT_EQ(bar->radialBar->fillAmount(), 1.0f);
    Report(40);
    EXPECT_FLOAT_EQ(bar->radialBar->fillAmount(), 0.5f);

    // Zero health hides the canvas even though Report has just enabled it. It also drops the old
    // full value, or 30 would next read 30 / 80 = 0.375.
    Report(0);
    EXPECT_FALSE(Shown());
    // The next fire starts full again.
    Report(30);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(bar->radialBar->fillAmount(), 1.0f);
}

TEST_F(FireBarTest, NumberIsTheQuotientRoundedUpAndZeroBelowFourTenths) {
    // At 0.02 s and force 1 the quotient is health / 1.2.
    struct Case {
        float health;
        const char* shown;
    };
    // The quotients are 0.3, 2.1 and 5.5. Plain rounding up would turn 0.3 into 1, and rounding to
    // nearest would turn 2.1 into 2.
    for (Case c : {Case{0.36f, "0"}, Case{2.52f, "3"}, Case{6.6f, "6"}}) {
        Report(c.health);
        EXPECT_EQ(bar->timeText->text(), c.shown) << c.health;
    }
    Report(6.6f, 0.0f);  // no water force: the number stays
    EXPECT_EQ(bar->timeText->text(), "6");
}

TEST_F(OverheadWidgetsTest, CrownIsMadeHiddenOverTheLeaderAndShownOnRequest) {
    ObjectTemplate crownTemplate{"Crown", [](GameObject&) {}};
    scene.BeginBuild();
    scene.CreateGameObject("Resources").AddComponent<SceneResources>().crown = crownTemplate;
    scene.EndBuild();
    GameObject& leader = Leader();
    // Away from the origin, so a crown left at the world origin would have local position (-5, 0,
    // -5) and fail.
    leader.transform().SetPosition({5, 0, 5});
    auto& crown = leader.AddComponent<CrownController>();
    engine.Frame(0.0f);
    ASSERT_EQ(leader.transform().childCount(), 1);
    Transform& made = leader.transform().GetChild(0);
    EXPECT_EQ(made.localPosition(), Vector3::zero());
    EXPECT_FALSE(crown.IsShown());
    crown.ShowCrown(true);
    EXPECT_TRUE(made.gameObject().activeSelf());
}

TEST_F(OverheadWidgetsTest, WidgetFacesTheWayTheCameraLooks) {
    auto& rotator = Part<ToCameraRotator>(Leader(), "Widget", {0, 2, 0});
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.AddComponent<Camera>();
    cameraObject.transform().SetEulerAngles({55, 30, 0});
    // The camera was made after the widget, so the rotator has to pick it up during this frame.
    engine.Frame(0.0f);
    Vector3 facing = rotator.transform().forward();
    Vector3 looking = cameraObject.transform().forward();
    EXPECT_NEAR(Vector3::Dot(facing, looking), 1.0f, 1e-5f);
    EXPECT_NEAR(rotator.transform().right().y, 0.0f, 1e-5f);  // kept upright
}

}  // namespace
}  // namespace brigade::test
