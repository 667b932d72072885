#include "content/KeyPickup.h"

#include <string>

#include "camera/ObjectRotation.h"
#include "camera/fx_Trn_Loop.h"
#include "chests/Key.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"

namespace brigade::KeyPickup {

namespace {

constexpr const char* PLAYER_TAG = "Player";
constexpr float KEY_Y = 1.1f;
// Degrees per physics step: a slow turn of 75 degrees a second.
constexpr float TURN_PER_STEP = 1.5f;
constexpr float BOB_HEIGHT = 0.35f;

const Material& Gold() {
    static const Material gold = Material::Create("KeyGold", Color::FromBytes(255, 204, 40));
    return gold;
}
const Material& Glow() {
    static const Material glow = Material::Create("KeyGlow", Color::FromBytes(255, 236, 150, 90));
    return glow;
}

MeshRenderer& Part(Transform& parent, PrimitiveType shape, Vector3 size, Vector3 at, const Material& material) {
    GameObject& go = Scene::Current().CreateGameObject("KeyPart", &parent);
    go.transform().SetLocalPosition(at);
    MeshRenderer& mesh = go.AddComponent<MeshRenderer>();
    mesh.primitive = shape;
    mesh.size = size;
    mesh.material = material;
    mesh.castShadow = false;
    return mesh;
}

// The key itself: a ring bow, a shaft and two bits, standing upright so its
// turn shows, inside a soft halo.
void BuildLook(Transform& model) {
    Part(model, PrimitiveType::Sphere, {1.5f, 1.5f, 1.5f}, {0, 0, 0}, Glow());
    Transform& key = Scene::Current().CreateGameObject("Key", &model).transform();
    key.SetLocalEulerAngles({90, 0, 0});
    Part(key, PrimitiveType::Cylinder, {0.5f, 0.12f, 0.5f}, {0, 0.35f, 0}, Gold());
    Part(key, PrimitiveType::Cylinder, {0.12f, 0.75f, 0.12f}, {0, -0.15f, 0}, Gold());
    Part(key, PrimitiveType::Box, {0.22f, 0.1f, 0.1f}, {0.14f, -0.4f, 0}, Gold());
    Part(key, PrimitiveType::Box, {0.16f, 0.1f, 0.1f}, {0.11f, -0.24f, 0}, Gold());
}

ParticleSystem& Confetti(Transform& parent) {
    GameObject& go = Scene::Current().CreateGameObject("KeyConfetti", &parent);
    go.transform().SetLocalPosition({0, KEY_Y, 0});
    ParticleSystem& confetti = go.AddComponent<ParticleSystem>();
    confetti.playOnAwake = false;
    confetti.looping = false;
    confetti.rateOverTime = 0;
    confetti.simulationSpace = ParticleSimulationSpace::World;
    confetti.startLifetime = {0.8f, 1.2f};
    confetti.startSpeed = {3, 6};
    confetti.startSize = {0.25f, 0.4f};
    confetti.startColor = Color::FromBytes(255, 214, 60);
    confetti.endColor = Color::FromBytes(255, 255, 255, 120);
    confetti.gravityModifier = 0.5f;
    confetti.shape = {ParticleShapeType::Sphere, 0, 0.5f};
    return confetti;
}

}  // namespace

void Equip(GameObject& key) {
    // The level's plain marker gives way to the key's own look.
    if (MeshRenderer* marker = key.GetComponent<MeshRenderer>()) marker->SetEnabled(false);
    Transform& model = Scene::Current().CreateGameObject("KeyModel", &key.transform()).transform();
    model.SetLocalPosition({0, KEY_Y, 0});
    Scene::Current().BeginBuild();
    BuildLook(model);
    ObjectRotation& turn = model.gameObject().AddComponent<ObjectRotation>();
    turn.axis = RotationAxis::Y;
    turn.speed = TURN_PER_STEP;
    fx_Trn_Loop& bob = model.gameObject().AddComponent<fx_Trn_Loop>();
    bob._cur = AnimationCurve::EaseInOut(0, 0, 1, 1);
    bob._cur.postWrapMode = WrapMode::PingPong;
    bob._speed = 0.9f;
    bob._b_wait_rnd = true;
    bob._b_pos = true;
    bob._v_pos_e = {0, BOB_HEIGHT, 0};
    Key& pickup = key.AddComponent<Key>();
    pickup._playerTag = PLAYER_TAG;
    pickup._pickupConfetti = &Confetti(key.transform());
    Scene::Current().EndBuild();
}

}  // namespace brigade::KeyPickup
