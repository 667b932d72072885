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
                // Tongues of flame: born yellow, dying orange-red and small.
                // They climb several units, so from the camera's slant the fire
                // stands up off the roof instead of lying on it.
                ParticleSystem& flames = Looping(root, 55, {0.6f, 1.2f});
                flames.startSpeed = {3.0f, 6.0f};
                flames.startSize = {1.4f, 2.4f};
                flames.endSizeMultiplier = 0.2f;
                flames.startColor = Color::FromBytes(255, 214, 80, 240);
                flames.endColor = Color::FromBytes(232, 60, 16, 0);
                flames.shape = {ParticleShapeType::Cone, 8, 1.6f};

                // The glow of the embers: a few wide, slow, dim blobs on the roof
                // that read as heat from the camera's height.
                GameObject& embers = Scene::Current().CreateGameObject("Embers", &root.transform());
                ParticleSystem& glow = Looping(embers, 6, {1.2f, 1.8f});
                glow.startSpeed = {0.1f, 0.4f};
                glow.startSize = {3.5f, 5.0f};
                glow.endSizeMultiplier = 1.2f;
                glow.startColor = Color::FromBytes(255, 110, 30, 120);
                glow.endColor = Color::FromBytes(200, 40, 10, 0);
                glow.shape = {ParticleShapeType::Sphere, 0, 1.5f};

                // Sparks that fly higher than the flames.
                GameObject& sparks = Scene::Current().CreateGameObject("Sparks", &root.transform());
                ParticleSystem& sparkle = Looping(sparks, 12, {1.2f, 1.8f});
                sparkle.startSpeed = {5.0f, 7.5f};
                sparkle.startSize = {0.25f, 0.4f};
                sparkle.endSizeMultiplier = 0.5f;
                sparkle.startColor = Color::FromBytes(255, 230, 120);
                sparkle.endColor = Color::FromBytes(255, 100, 20, 0);
                sparkle.shape = {ParticleShapeType::Cone, 30, 1.5f};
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
                smoke.startColor = Color::FromBytes(110, 110, 116, 180);
                smoke.endColor = Color::FromBytes(190, 190, 196, 0);
                smoke.shape = {ParticleShapeType::Cone, 20, 1.5f};
            }};
}

}  // namespace brigade::FireTemplates
