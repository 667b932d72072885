/*
 * Sets up a leader's physics body, animations and water spray as separate steps for a caller to
 * combine. Body and Spray add new components on each call, while Animations hands out one shared
 * controller.
 */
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
    // With gravity off, the frozen Y position keeps the body at its height. Rotation about Y stays
    // free, so the leader can still turn.
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(BODY_RADIUS * scale);
    capsule.SetHeight(HEAD_Y * scale);
    // Half the height up, which puts the capsule's foot at the root's origin: at scale 2 it is 3.6
    // tall and centred at 1.8.
    capsule.SetCenter({0, HEAD_Y * scale / 2, 0});
    return body;
}

std::shared_ptr<const AnimatorController> Animations() {
    // Built on the first call and kept; it is const because all leaders share it.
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
        // The empty source stands for any state, and no row leads out of Fly. Run has no row to
        // Walk either, so a runner gets to walking by way of Idle.
        layer.transitions = {{"", "Fly", {{"isFly", true}}, 0.1f},       {"Idle", "Run", {{"isRun", true}}, 0.1f},
                             {"Walk", "Run", {{"isRun", true}}, 0.1f},   {"Idle", "Walk", {{"isWalk", true}}, 0.1f},
                             {"Run", "Idle", {{"isIdle", true}}, 0.15f}, {"Walk", "Idle", {{"isIdle", true}}, 0.15f}};
        data.layers = {layer};
        return AnimatorController::Create(data);
    }();
    return controller;
}

ParticleSystem& Spray(GameObject& go, float reach, float rate) {
    ParticleSystem& spray = go.AddComponent<ParticleSystem>();
    spray.looping = true;
    spray.rateOverTime = rate;
    // A stream of drops, not a mist: a narrow cone, speeds close together so
    // the drops stay in a line, and drops that keep their size and colour
    // until they land. The jet's scale stretches it with the team.
    spray.startLifetime = {0.4f, 0.5f};
    // Speed times lifetime gives the distance: from 1.9 * 0.4 = 0.76 to 2.2 * 0.5 = 1.1 times
    // `reach`, before gravity bends the path. Changing the lifetime therefore changes how far the
    // jet appears to go.
    spray.startSpeed = {reach * 1.9f, reach * 2.2f};
    spray.startSize = {0.26f, 0.36f};
    spray.endSizeMultiplier = 1.25f;
    spray.startColor = Color::FromBytes(90, 180, 255, 255);
    spray.endColor = Color::FromBytes(170, 225, 255, 150);
    spray.gravityModifier = 0.6f;
    spray.shape = {ParticleShapeType::Cone, 4, 0.08f};
    spray.look = ParticleLook::Droplet;
    return spray;
}

}  // namespace brigade::LeaderParts
