#include "content/KeyPickup.h"

#include <string>

#include "camera/ToCameraRotator.h"
#include "camera/fx_Trn_Loop.h"
#include "chests/Key.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/SpriteRenderer.h"

namespace brigade::KeyPickup {

namespace {

constexpr const char* PLAYER_TAG = "Player";
constexpr float KEY_Y = 1.6f;
constexpr float KEY_LEAN = 40;
constexpr float KEY_SCALE = 1.5f;
// Each way, and swings per second: a slow sway of 130 degrees in about 2.5 s.
constexpr float TURN_ANGLE = 65;
constexpr float TURN_SPEED = 0.4f;
constexpr float BOB_HEIGHT = 0.35f;

const Material& Gold() {
    static const Material gold = Material::Create("KeyGold", Color::FromBytes(255, 198, 28));
    return gold;
}
// The hole of the bow and the shade of the bits: what makes the shape a key.
const Material& DarkGold() {
    static const Material dark = Material::Create("KeyDarkGold", Color::FromBytes(150, 96, 8));
    return dark;
}
const Color GLOW = Color::FromBytes(255, 222, 96, 170);
constexpr float GLOW_SIZE = 3.4f;
// Behind the key as the camera sees it, so the light lies around the key
// and never over it.
constexpr float GLOW_BEHIND = 0.9f;

MeshRenderer& Part(Transform& parent, PrimitiveType shape, Vector3 size, Vector3 at, const Material& material,
                   Vector3 euler = {}) {
    GameObject& go = Scene::Current().CreateGameObject("KeyPart", &parent);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalEulerAngles(euler);
    MeshRenderer& mesh = go.AddComponent<MeshRenderer>();
    mesh.primitive = shape;
    mesh.size = size;
    mesh.material = material;
    mesh.castShadow = false;
    return mesh;
}

// The key itself, standing upright about as tall as a person's chest: a
// round bow with its hole at the top, the shaft down from it and two bits
// at its foot, so that its outline reads as a key while it turns. A soft
// light turned to the camera glows behind it.
void BuildLook(Transform& model) {
    Transform& light = Scene::Current().CreateGameObject("KeyLight", &model).transform();
    light.gameObject().AddComponent<ToCameraRotator>();
    GameObject& glow = Scene::Current().CreateGameObject("KeyGlow", &light);
    glow.transform().SetLocalPosition({0, 0, GLOW_BEHIND});
    SpriteRenderer& halo = glow.AddComponent<SpriteRenderer>();
    halo.sprite = Sprite{"UI/Glow"};
    halo.size = {GLOW_SIZE, GLOW_SIZE};
    halo.SetColor(GLOW);

    // Leaning back towards the camera's look, so its face is seen rather than
    // its top, and a size larger than life, so it reads from up there.
    Transform& lean = Scene::Current().CreateGameObject("KeyLean", &model).transform();
    lean.SetLocalEulerAngles({KEY_LEAN, 0, 0});
    lean.SetLocalScale(Vector3::one() * KEY_SCALE);
    Transform& key = Scene::Current().CreateGameObject("KeyShape", &lean).transform();
    const Vector3 faceOn{90, 0, 0};  // a cylinder's axis turned from up to the key's face
    Part(key, PrimitiveType::Cylinder, {0.85f, 0.18f, 0.85f}, {0, 0.5f, 0}, Gold(), faceOn);
    Part(key, PrimitiveType::Cylinder, {0.38f, 0.2f, 0.38f}, {0, 0.5f, 0}, DarkGold(), faceOn);
    Part(key, PrimitiveType::Box, {0.2f, 1.15f, 0.16f}, {0, -0.3f, 0}, Gold());
    Part(key, PrimitiveType::Box, {0.34f, 0.15f, 0.15f}, {0.24f, -0.78f, 0}, DarkGold());
    Part(key, PrimitiveType::Box, {0.26f, 0.13f, 0.15f}, {0.2f, -0.52f, 0}, DarkGold());
    // The key turns to and fro about its upright axis rather than round and
    // round: the camera always looks the same way, so a full turn would show
    // it edge on, as a thin stick, half the time.
    fx_Trn_Loop& turn = key.gameObject().AddComponent<fx_Trn_Loop>();
    turn._cur = AnimationCurve::EaseInOut(0, -1, 1, 1);
    turn._cur.postWrapMode = WrapMode::PingPong;
    turn._speed = TURN_SPEED;
    turn._b_ang = true;
    turn._v_ang_e = {0, TURN_ANGLE, 0};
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
