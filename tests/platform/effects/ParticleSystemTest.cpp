/*
 * Drives particle effects through whole engine frames and checks what game code can read back:
 * whether an effect plays, how many particles it holds, its clock, and what its stop action does
 * to the owning object. Effects are built inactive, configured, and then activated, since
 * activation is what starts a run. The last two tests run the same settings with drawing on and
 * off and compare the per-frame records. Time scale and drawing are global state, so the fixture
 * sets the scale for each test and the helpers turn drawing back on before they return.
 */
#include <gtest/gtest.h>

#include "platform/core/Drawing.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleSystem.h"

namespace brigade::test {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The scale outlives a single test, so a value left by an earlier one would stretch or shrink
    // every step passed to Run.
    void SetUp() override { Time::SetTimeScale(1.0f); }
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    // Built inactive so the settings are in place before it plays.
    ParticleSystem& NewEffect(const char* name) {
        GameObject& go = engine.scene().CreateGameObject(name);
        go.SetActive(false);
        return go.AddComponent<ParticleSystem>();
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, StoppedSmokeFadesOutAndThenDestroysItsObject) {
    ParticleSystem& smoke = NewEffect("Smoke");
    smoke.startLifetime = 0.5f;
    smoke.rateOverTime = 20;
    // Taken up front because the object is expected to go away together with its component; after
    // that the reference is unusable and only the Ref can tell, by turning false.
    Ref<GameObject> object = &smoke.gameObject();
    object->SetActive(true);
    Run(5);
    EXPECT_TRUE(smoke.isPlaying());
    EXPECT_GT(smoke.particleCount(), 0);

    smoke.stopAction = ParticleSystemStopAction::Destroy;
    smoke.Stop();
    // One frame of 0.1 s is shorter than the 0.5 s lifetime, so late particles are still alive:
    // the run is over, but Destroy has to wait for them.
    Run(1);
    EXPECT_FALSE(smoke.isPlaying());
    EXPECT_TRUE(smoke.IsAlive()) << "the live particles fade out first";
    EXPECT_TRUE(object);
    // Now 0.6 s after Stop, past the 0.5 s that the youngest particle could live, so Destroy has
    // run.
    Run(5);
    EXPECT_FALSE(object);
}

TEST_F(ParticleSystemTest, APooledSplashDisablesItselfWhenDoneAndPlaysAgainOnEveryUse) {
    ParticleSystem& drops = NewEffect("Drops");
    drops.looping = false;
    drops.duration = 0.3f;
    drops.rateOverTime = 0;
    // A single burst at time 0 with no continuous rate makes the count exact: 12 until the first
    // particle dies.
    drops.bursts = {{0.0f, 12}};
    drops.startLifetime = {0.2f, 0.4f};
    drops.stopAction = ParticleSystemStopAction::Disable;
    GameObject& go = drops.gameObject();

    // The second pass shows that activating the object again starts a fresh run, burst included.
    for (int use = 0; use < 2; ++use) {
        go.SetActive(true);
        // At 0.1 s no particle has reached the shortest lifetime of 0.2 s, so all 12 must be
        // there.
        Run(1);
        EXPECT_EQ(drops.particleCount(), 12) << "use " << use;
        Run(3);
        EXPECT_FALSE(drops.isPlaying()) << "a run of 0.3 s is over";
        Run(2);
        EXPECT_FALSE(go.activeSelf()) << "use " << use;
        EXPECT_EQ(drops.particleCount(), 0);
    }
}

TEST_F(ParticleSystemTest, PlayingAgainKeepsARunningEffectAndRevivesAStoppedOne) {
    ParticleSystem& smoke = NewEffect("Smoke");
    smoke.stopAction = ParticleSystemStopAction::Destroy;
    smoke.gameObject().SetActive(true);
    Run(3);
    smoke.Play();  // asked for on every step of water contact
    // Three frames of 0.1 s; a Play that restarted the running effect would have put the clock
    // back to 0.
    EXPECT_NEAR(smoke.time(), 0.3f, 1e-4f);
    smoke.Stop();
    Run(1);
    smoke.Play();  // water is back before the smoke has faded
    // These 6 s give a Destroy left pending by the Stop time to strike; Play must have cancelled
    // it.
    Run(60);
    EXPECT_TRUE(smoke.isPlaying());
    EXPECT_FALSE(smoke.gameObject().IsDestroyed());
}

TEST_F(ParticleSystemTest, EmitAddsParticlesWithoutARunAndWithoutAStopAction) {
    ParticleSystem& confetti = NewEffect("Confetti");
    confetti.playOnAwake = false;
    confetti.maxParticles = 8;
    confetti.startLifetime = 0.2f;
    confetti.stopAction = ParticleSystemStopAction::Destroy;
    confetti.gameObject().SetActive(true);
    confetti.Emit(5);
    EXPECT_EQ(confetti.particleCount(), 5);
    EXPECT_FALSE(confetti.isPlaying());
    // 5 + 5 would pass the cap of 8, so only three of these are added.
    confetti.Emit(5);
    EXPECT_EQ(confetti.particleCount(), 8) << "never more than maxParticles";
    Run(3);
    EXPECT_EQ(confetti.particleCount(), 0);
    // The particles have died, yet Destroy does not fire, because Emit alone never began a run
    // that could end.
    EXPECT_FALSE(confetti.gameObject().IsDestroyed());
}

TEST_F(ParticleSystemTest, ParticlesFollowRateSpeedGravityAndColourOverLife) {
    ParticleSystem& jet = NewEffect("Jet");
    jet.rateOverTime = 10;
    jet.startLifetime = 2;
    jet.startSpeed = 4;
    jet.shape = {ParticleShapeType::Cone, 0, 0};  // a thin beam along forward
    jet.gravityModifier = 1;
    jet.startColor = Color(1, 1, 1, 1);
    jet.endColor = Color(0, 0, 1, 0);
    jet.endSizeMultiplier = 3;
    jet.gameObject().SetActive(true);
    Run(10);
    EXPECT_EQ(jet.particleCount(), 10) << "10 per second for one second";

    jet.Stop();
    // Drops the ten particles of the run, so that index 0 below is the one emitted next, with an
    // age of zero.
    jet.Clear();
    jet.Emit(1);
    jet.Simulate(1.0f);
    const Particle& p = jet.particles()[0];
    EXPECT_NEAR(p.position.z, 4.0f, 1e-4f);
    // The full g * t * t rather than half of it: the single 1 s step updates the speed to -9.81
    // first and then moves by that speed. Splitting Simulate into smaller steps would change this
    // number.
    EXPECT_NEAR(p.position.y, -9.81f, 1e-3f);
    // Age 1 of lifetime 2 is halfway, so alpha and red go from 1 to 0.5, and the size multiplier
    // from 1 to 2 on its way to 3.
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.size, 2.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindWhileLocalOnesMoveWithTheObject) {
    ParticleSystem& world = NewEffect("World");
    ParticleSystem& local = NewEffect("Local");
    world.simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* fx : {&world, &local}) {
        fx->playOnAwake = false;
        fx->startSpeed = 0;
        fx->shape = {ParticleShapeType::Sphere, 0, 0};
        fx->transform().SetPosition({5, 0, 0});
        fx->gameObject().SetActive(true);
        fx->Emit(1);
        fx->transform().SetPosition({9, 0, 0});
    }
    EXPECT_EQ(world.particles()[0].position, Vector3(5, 0, 0));
    // A local position is relative to the object, so it reads zero both before and after the move
    // from 5 to 9.
    EXPECT_EQ(local.particles()[0].position, Vector3(0, 0, 0));
}

// Unseen, an effect skips how its particles move and look, but lives,
// emits and finishes exactly as a drawn one: counts and the stop action's
// moment are what the game reads.
TEST_F(ParticleSystemTest, AnUnseenEffectLivesAndFinishesFrameForFrameAsADrawnOne) {
    auto lifeOf = [this](bool drawn) {
        Drawing::SetOn(drawn);
        ParticleSystem& smoke = NewEffect("Smoke");
        smoke.looping = false;
        smoke.duration = 1;
        smoke.startLifetime = 0.6f;
        smoke.rateOverTime = 30;
        smoke.bursts = {{0.5f, 7}};
        smoke.gravityModifier = 1;
        smoke.simulationSpace = ParticleSimulationSpace::World;
        smoke.shape = {ParticleShapeType::Sphere, 0, 0.5f};
        smoke.stopAction = ParticleSystemStopAction::Destroy;
        Ref<GameObject> object = &smoke.gameObject();
        object->SetActive(true);
        std::vector<int> counts;
        // The object is tested first because smoke must not be touched once it is gone; the cap of
        // 100 ends the loop if it never goes.
        while (object && counts.size() < 100) {
            counts.push_back(smoke.particleCount());
            Run(1, 0.05f);
        }
        Drawing::SetOn(true);
        return counts;
    };
    const std::vector<int> drawn = lifeOf(true);
    // A 1 s run plus 0.6 s of fading is about 32 frames of 0.05 s. The bounds rule out two lives
    // that match only because both ended at once or never.
    EXPECT_GT(drawn.size(), 20u);
    EXPECT_LT(drawn.size(), 100u);
    EXPECT_EQ(lifeOf(false), drawn);
}

// Unseen, an effect without a stop action keeps no particles at all, yet it
// plays, stops and stays just as a drawn one (a looping one leaves the frame
// loop, so only its clock may differ); with a stop action it keeps them,
// since its end waits for the last.
TEST_F(ParticleSystemTest, AnUnseenEffectKeepsParticlesOnlyWhenItsEndDoesSomething) {
    struct Life {
        std::vector<bool> playing;
        std::vector<float> times;
        int particlesSeen = 0;
        bool objectActive = false;
    };
    struct Case {
        bool looping;
        ParticleSystemStopAction stopAction;
    };
    auto lifeOf = [this](bool drawn, Case c) {
        Drawing::SetOn(drawn);
        ParticleSystem& jet = NewEffect("Jet");
        jet.looping = c.looping;
        jet.duration = 0.5f;
        jet.startLifetime = 0.3f;  // two effects never share a random stream
        jet.rateOverTime = 40;
        jet.bursts = {{0.25f, 3}};
        jet.stopAction = c.stopAction;
        jet.gameObject().SetActive(true);
        Life life;
        // Twenty frames make 1 s. A run of 0.5 s that does not loop is over before the Stop at
        // frame 14, while a looping one is ended by it; the Emit at frame 3 falls inside both.
        for (int frame = 0; frame < 20; ++frame) {
            if (frame == 3) jet.Emit(2);
            if (frame == 14) jet.Stop();
            Run(1, 0.05f);
            life.playing.push_back(jet.isPlaying());
            life.times.push_back(jet.time());
            life.particlesSeen += jet.particleCount();
        }
        life.objectActive = jet.gameObject().activeSelf();
        Drawing::SetOn(true);
        return life;
    };
    for (Case c : {Case{false, ParticleSystemStopAction::None}, Case{true, ParticleSystemStopAction::None},
                   Case{false, ParticleSystemStopAction::Disable}}) {
        const Life drawn = lifeOf(true, c);
        const Life undrawn = lifeOf(false, c);
        const bool kept = c.stopAction != ParticleSystemStopAction::None;
        SCOPED_TRACE(kept ? "disables its object" : c.looping ? "looping, no stop action" : "no stop action");
        EXPECT_EQ(undrawn.playing, drawn.playing);
        if (!c.looping) {
            EXPECT_EQ(undrawn.times, drawn.times);
        }
        EXPECT_EQ(undrawn.objectActive, drawn.objectActive);
        // The last particle dies near 0.8 s, 0.5 s of run plus 0.3 s of life, so Disable has taken
        // effect within the 1 s watched.
        EXPECT_EQ(drawn.objectActive, !kept);
        EXPECT_GT(drawn.particlesSeen, 0);
        EXPECT_EQ(undrawn.particlesSeen, kept ? drawn.particlesSeen : 0);
    }
}

}  // namespace
}  // namespace brigade::test
