/*
 * Gives the physics tests a running engine with a physics world, short helpers to build objects,
 * and a shared log of trigger calls. A test builds objects, calls Step() to run the physics, and
 * reads what was reported with Take().
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace brigade::test {

// Writes every trigger call its object receives as "<object> <hook> <other object>".
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& log) : _log(log) {}
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    void Note(const char* hook, Collider& other) {
        // Names the object the collider sits on, so a child part is logged under its own name and
        // not its body's.
        _log.push_back(gameObject().name() + " " + hook + " " + other.gameObject().name());
    }
    std::vector<std::string>& _log;
};

class PhysicsTest : public ::testing::Test {
protected:
    // Each frame lasts exactly one fixed step, so tests can count steps: 50 of them at 0.02 make
    // one second.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime());
    }
    // Empties the log as it reads it, so an expectation sees just the calls since the last Take().
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    GameObject& Object(const std::string& name, const Vector3& position = {}) {
        GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<ContactLog>(log);
        return go;
    }
    template <class T = SphereCollider>
    T& Trigger(GameObject& go) {
        T& c = go.AddComponent<T>();
        c.SetIsTrigger(true);
        return c;
    }
    // A ball body that floats: no gravity, so only what a test does moves it.
    Rigidbody& Ball(GameObject& go, float radius = 0.5f) {
        Rigidbody& body = go.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        go.AddComponent<SphereCollider>().SetRadius(radius);
        return body;
    }

    // Members are destroyed in reverse order, so the log outlives the engine and the components
    // that hold a reference to it. physics and scene refer into the engine and must come after it.
    std::vector<std::string> log;
    Engine engine;
    PhysicsWorld& physics = engine.AddSystem(std::make_unique<PhysicsWorld>());
    Scene& scene = engine.scene();
};

}  // namespace brigade::test
