#include "content/LeaderParts.h"

#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace brigade::LeaderParts {

Rigidbody& Body(GameObject& root, float mass, float drag, float scale) {
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetDrag(drag);
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(BODY_RADIUS * scale);
    capsule.SetHeight(HEAD_Y * scale);
    capsule.SetCenter({0, HEAD_Y * scale / 2, 0});
    return body;
}

std::shared_ptr<const AnimatorController> Animations() {
    static const auto controller = [] {
        AnimatorControllerData data;
        data.name = "Leader";
        data.parameters = {{"isIdle", true}, {"isWalk", false}, {"isRun", false}, {"isFly", false}};
        AnimatorLayerData layer;
        layer.name = "Base";
        layer.states = {{"Idle", {"Idle", 1, true}},
                        {"Walk", {"Walk", 1, true}},
                        {"Run", {"Run", 0.6f, true}},
                        {"Fly", {"Fly", 1, true}}};
        layer.transitions = {{"", "Fly", {{"isFly", true}}, 0.1f},
                             {"Idle", "Run", {{"isRun", true}}, 0.1f},
                             {"Walk", "Run", {{"isRun", true}}, 0.1f},
                             {"Idle", "Walk", {{"isWalk", true}}, 0.1f},
                             {"Run", "Idle", {{"isIdle", true}}, 0.15f},
                             {"Walk", "Idle", {{"isIdle", true}}, 0.15f}};
        data.layers = {layer};
        return AnimatorController::Create(data);
    }();
    return controller;
}

ParticleSystem& Spray(GameObject& go, float reach, float rate) {
    ParticleSystem& spray = go.AddComponent<ParticleSystem>();
    spray.looping = true;
    spray.rateOverTime = rate;
    spray.startLifetime = {0.35f, 0.5f};
    spray.startSpeed = {reach * 1.6f, reach * 2.2f};
    spray.startSize = {0.25f, 0.45f};
    spray.endSizeMultiplier = 2.2f;
    spray.startColor = Color::FromBytes(170, 220, 255, 200);
    spray.endColor = Color::FromBytes(210, 240, 255, 0);
    spray.gravityModifier = 0.6f;
    spray.shape = {ParticleShapeType::Cone, 9, 0.15f};
    return spray;
}

}  // namespace brigade::LeaderParts
