#include "content/FireTemplates.h"

#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"

namespace brigade::FireTemplates {

namespace {

// Cones emit along the object's forward; turned this way they point at the sky.
const Quaternion UPWARDS = Quaternion::Euler(-90, 0, 0);

ParticleSystem& Looping(GameObject& go, float rate, ParticleRange lifetime) {
    ParticleSystem& effect = go.AddComponent<ParticleSystem>();
    effect.looping = true;
    effect.playOnAwake = true;
    effect.rateOverTime = rate;
    effect.startLifetime = lifetime;
    return effect;
}

}  // namespace

ObjectTemplate Fire() {
    return {"Fire", [](GameObject& root) {
                root.transform().SetRotation(UPWARDS);
                // Tongues of flame, drawn upright and added together: born
                // yellow-white and big at the foot of the fire, dying orange-red
                // and small as they climb, so the fire is brightest at its base.
                // They climb several units, so from the camera's slant the fire
                // stands up off the roof instead of lying on it. The fire's scale
                // (its health) scales all of it.
                ParticleSystem& flames = Looping(root, 24, {0.6f, 1.2f});
                flames.startSpeed = {3.0f, 6.0f};
                flames.startSize = {1.4f, 2.4f};
                flames.endSizeMultiplier = 0.25f;
                flames.startColor = Color::FromBytes(255, 120, 24, 110);
                flames.endColor = Color::FromBytes(210, 40, 8, 0);
                flames.shape = {ParticleShapeType::Cone, 8, 1.6f};
                flames.look = ParticleLook::Flame;

                // Heat on the roof: a few wide, slow, dim patches lying flat
                // round the fire's foot, glowing as they come and go.
                GameObject& embers = Scene::Current().CreateGameObject("Embers", &root.transform());
                ParticleSystem& glow = Looping(embers, 6, {1.2f, 1.8f});
                glow.startSpeed = {0.1f, 0.4f};
                glow.startSize = {3.5f, 5.0f};
                glow.endSizeMultiplier = 1.2f;
                glow.startColor = Color::FromBytes(235, 80, 16, 120);
                glow.endColor = Color::FromBytes(200, 40, 10, 0);
                glow.shape = {ParticleShapeType::Sphere, 0, 1.5f};
                glow.look = ParticleLook::Glow;

                // A few embers that wander higher than the flames.
                GameObject& sparks = Scene::Current().CreateGameObject("Sparks", &root.transform());
                ParticleSystem& sparkle = Looping(sparks, 12, {1.2f, 1.8f});
                sparkle.startSpeed = {5.0f, 7.5f};
                sparkle.startSize = {0.25f, 0.4f};
                sparkle.endSizeMultiplier = 0.5f;
                sparkle.startColor = Color::FromBytes(255, 180, 70);
                sparkle.endColor = Color::FromBytes(255, 90, 20, 0);
                sparkle.shape = {ParticleShapeType::Cone, 30, 1.5f};
                sparkle.look = ParticleLook::Spark;
            }};
}

ObjectTemplate Smoke() {
    return {"Smoke", [](GameObject& root) {
                root.transform().SetRotation(UPWARDS);
                // In the world, so the puffs stay behind and drift off as they fade.
                ParticleSystem& smoke = Looping(root, 14, {2.0f, 3.0f});
                smoke.simulationSpace = ParticleSimulationSpace::World;
                smoke.startSpeed = {1.5f, 3.0f};
                smoke.startSize = {1.5f, 2.5f};
                smoke.endSizeMultiplier = 2.5f;
                smoke.startColor = Color::FromBytes(120, 120, 128, 170);
                smoke.endColor = Color::FromBytes(190, 190, 196, 0);
                smoke.shape = {ParticleShapeType::Cone, 20, 1.5f};
                smoke.look = ParticleLook::Smoke;
            }};
}

}  // namespace brigade::FireTemplates
