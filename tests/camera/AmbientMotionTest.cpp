/*
 * Runs small scene components in a real Engine and checks where they leave their objects: timed
 * motion, spinning, a held orientation, removal outside the view and a one-time measurement of the
 * camera. Make creates an object and sets the component's fields inside a scene build, and Run
 * then advances the engine in equal frames. Tests that need a parent, or several components on one
 * object, use the same build bracket by hand. The time scale belongs to the whole process, so the
 * fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include "camera/CameraSizeCalculator.h"
#include "camera/CameraStayRotation.h"
#include "camera/ControllOut.h"
#include "camera/ObjectRotation.h"
#include "camera/fx_Trn_Loop.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace brigade::test {
namespace {

class AmbientMotionTest : public ::testing::Test {
protected:
    // A destructor also runs when an assertion ends the test early, so a test stopped at time
    // scale 0 does not freeze the next one.
    ~AmbientMotionTest() override { Time::SetTimeScale(1); }

    // An object whose component is set up by `author` before it is created.
    template <class T, class F>
    T& Make(F&& author, const Vector3& position = Vector3::zero()) {
        GameObject& go = engine.scene().CreateGameObject("Decoration");
        go.transform().SetLocalPosition(position);
        // The component starts up only when the build ends, so `author` can fill in its fields
        // first. Without the bracket it would start with its default values.
        engine.scene().BeginBuild();
        T& component = go.AddComponent<T>();
        author(component);
        engine.scene().EndBuild();
        return component;
    }

    void Run(float seconds, float frame = 0.05f) {
        // The small slack absorbs rounding: a sum of 0.05 steps can land just under `seconds` and
        // would otherwise add a frame. Run(0.4f) gives 8 frames.
        for (float t = 0; t < seconds - 1e-4f; t += frame) engine.Frame(frame);
    }

    Engine engine;
};

TEST_F(AmbientMotionTest, OneShotAtDoubleSpeedEndsAtPhaseOneAndDestroysItsObject) {
    // At speed 2 the curve's single unit of phase lasts 0.5 s. `_v_scl_e` is added to the starting
    // scale, so the object grows from 1 towards 2: after 0.4 s it is past 1.5 but not finished,
    // and after 0.7 s it is gone.
    fx_Trn_Loop& fx = Make<fx_Trn_Loop>([](fx_Trn_Loop& f) {
        f._cur = AnimationCurve::Linear(0, 0, 1, 1);
        f._b_loop = false;
        f._speed = 2;
        f._b_Destroy = true;
        f._b_scl = true;
        f._v_scl_e = {1, 1, 1};
    });
    // A Ref turns empty when its object is destroyed. `fx` is a plain reference and must not be
    // used after the second Run.
    Ref<GameObject> object = &fx.gameObject();
    // Half a second of phase after the one-frame start.
    Run(0.4f);
    ASSERT_TRUE(object);
    EXPECT_LT(fx._t, 1);
    EXPECT_GT(object->transform().localScale().x, 1.5f);
    Run(0.3f);
    EXPECT_FALSE(object);
}

TEST_F(AmbientMotionTest, PausedTimeStopsOnlyTheScaledParts) {
    // The curve rises by 1 per second for 10 s, so height equals the seconds moved and no motion
    // ends during the test. With `_b_Pause` set the motion follows unscaled time.
    auto bob = [](float wait, bool pause) {
        return [=](fx_Trn_Loop& f) {
            f._cur = AnimationCurve::Linear(0, 0, 10, 10);
            f._wait = wait;
            f._b_Pause = pause;
            f._b_pos = true;
            f._v_pos_e = {0, 1, 0};
        };
    };
    fx_Trn_Loop& unscaled = Make<fx_Trn_Loop>(bob(0, true));
    fx_Trn_Loop& waiting = Make<fx_Trn_Loop>(bob(0.2f, true));
    fx_Trn_Loop& scaled = Make<fx_Trn_Loop>(bob(0, false));
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_GT(unscaled.transform().localPosition().y, 0.3f);
    // The wait counts game time, so at time scale 0 it never ends.
    EXPECT_FLOAT_EQ(waiting.transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(scaled.transform().localPosition().y, 0);
    Time::SetTimeScale(1);
    Run(0.5f);
    // The 0.2 s wait fits into this half second of game time and leaves about 0.3 s for moving.
    EXPECT_GT(waiting.transform().localPosition().y, 0);
    EXPECT_GT(scaled.transform().localPosition().y, 0);
}

TEST_F(AmbientMotionTest, ReenabledAfterItsWaitStartsAtOnce) {
    fx_Trn_Loop& fx = Make<fx_Trn_Loop>([](fx_Trn_Loop& f) {
        f._cur = AnimationCurve::Linear(0, 0, 10, 10);
        f._wait = 0.3f;
        f._b_pos = true;
        f._v_pos_e = {1, 0, 0};
    });
    Run(0.1f);
    fx.gameObject().SetActive(false);
    // The wait timer kept 0.1 s; raise it past the wait, as a long first
    // wait would have.
    fx._t = 0.5f;
    fx.gameObject().SetActive(true);
    // `_t` counts the wait before it counts the phase. At 0.5 it is already past the 0.3 s wait,
    // so motion shows within 0.1 s; a wait begun again from 0 would still be holding.
    Run(0.1f);
    EXPECT_GT(fx.transform().localPosition().x, 0);
}

TEST_F(AmbientMotionTest, RotationTurnsByItsSpeedEveryPhysicsStep) {
    ObjectRotation& spinner = Make<ObjectRotation>([](ObjectRotation& r) {
        r.axis = RotationAxis::Y;
        r.speed = 2;
    });
    // Fifty steps: one second of game time.
    Run(1.0f, Time::fixedDeltaTime());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), spinner.transform().localRotation()), 100, 0.05f);
    // The angle above has no direction, so this confirms that the turn is positive and about Y.
    EXPECT_NEAR(spinner.transform().localEulerAngles().y, 100, 0.05f);
}

TEST_F(AmbientMotionTest, StayRotationHoldsTheWorldOrientationUnderATurningParent) {
    GameObject& parent = engine.scene().CreateGameObject("Carrier");
    GameObject& child = engine.scene().CreateGameObject("Sign", &parent.transform());
    child.transform().SetLocalEulerAngles({0, 30, 0});
    engine.scene().BeginBuild();
    child.AddComponent<CameraStayRotation>();
    engine.scene().EndBuild();
    // This frame runs before the parent turns, so the orientation to hold is 30 degrees. Carried
    // along by the parent, the sign would end at 120.
    engine.Frame(0.02f);
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    engine.Frame(0.02f);
    EXPECT_NEAR(Quaternion::Angle(child.transform().rotation(), Quaternion::Euler(0, 30, 0)), 0, 0.01f);
}

TEST_F(AmbientMotionTest, DebrisGoesOnceOutsideTheSidesOrFarBelowTheView) {
    GameObject& view = engine.scene().CreateGameObject("View");
    view.transform().SetPosition({0, 10, 0});
    Camera& camera = view.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(2);
    // Each limit is tried exactly on its value and just beyond it: an object on the limit stays.
    struct Case {
        Vector3 position;
        bool kept;
    };
    // Below 10 - 5 x 2 = 0 on the height; beyond 50 either way on the sides.
    const Case cases[] = {{{50, 5, 0}, true},      {{50.5f, 5, 0}, false}, {{-50, 5, 0}, true},
                          {{-50.5f, 5, 0}, false}, {{0, 0, 0}, true},      {{0, -0.1f, 0}, false}};
    std::vector<Ref<GameObject>> objects;
    // Refs are kept because the objects may be destroyed in the next frame, which would leave
    // plain references dangling.
    for (const Case& c : cases) objects.push_back(&Make<ControllOut>([](ControllOut&) {}, c.position).gameObject());
    engine.Frame(0.02f);
    for (std::size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(static_cast<bool>(objects[i]), cases[i].kept) << cases[i].position.x << ", " << cases[i].position.y;
}

TEST_F(AmbientMotionTest, SizeCalculatorMeasuresTheViewOnceWhenCreated) {
    GameObject& view = engine.scene().CreateGameObject("View");
    Camera& camera = view.AddComponent<Camera>();
    // The camera is set up before the build ends, because the calculators read it as they are
    // created.
    camera.SetFieldOfView(60);
    camera.SetAspect(0.5f);
    camera.SetOrthographicSize(4);
    engine.scene().BeginBuild();
    CameraSizeCalculator& perspective = view.AddComponent<CameraSizeCalculator>();
    perspective.depthForPerspective = 10;
    CameraSizeCalculator& orthographic = view.AddComponent<CameraSizeCalculator>();
    orthographic.cameraType = CameraTypes::Orthographic;
    CameraSizeCalculator& unknown = view.AddComponent<CameraSizeCalculator>();
    // A type that is not handled measures nothing, so both of its sizes stay 0.
    unknown.cameraType = static_cast<CameraTypes>(7);
    engine.scene().EndBuild();
    // The height is 2 x 10 x tan(30°) = 11.547 at depth 10, and the aspect of 0.5 halves it for
    // the width. The orthographic height is twice the size, 2 x 4 = 8.
    EXPECT_NEAR(perspective.Height(), 11.547f, 1e-3f);
    EXPECT_NEAR(perspective.Width(), 5.7735f, 1e-3f);
    EXPECT_FLOAT_EQ(orthographic.Height(), 8);
    EXPECT_FLOAT_EQ(orthographic.Width(), 4);
    EXPECT_FLOAT_EQ(unknown.Height(), 0);
    EXPECT_FLOAT_EQ(unknown.Width(), 0);
    // Measured again at 90 degrees, the height would be 2 x 10 x tan(45°) = 20, so the old value
    // shows that later camera changes are not followed.
    camera.SetFieldOfView(90);
    EXPECT_NEAR(perspective.Height(), 11.547f, 1e-3f);
}

}  // namespace
}  // namespace brigade::test
