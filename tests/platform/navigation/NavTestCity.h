#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"

namespace brigade::test {

// Whether a ground point lies inside a footprint (edges excluded).
inline bool InsideFootprint(const NavMeshInput::Footprint& f, const Vector3& p) {
    const Vector3 local =
        Quaternion::Inverse(Quaternion::Euler(0, f.yaw, 0)) * Vector3{p.x - f.center.x, 0, p.z - f.center.z};
    return std::abs(local.x) < f.size.x * 0.5f && std::abs(local.z) < f.size.y * 0.5f;
}

// An engine with a navigation mesh system and a 60 x 40 ground around the origin.
class NavTestCity : public ::testing::Test {
protected:
    NavTestCity() {
        engine.AddSystem(std::make_unique<NavMesh>());
        input.groundSize = {60, 40};
    }

    void BuildOrFail() {
        std::string error;
        ASSERT_TRUE(NavMesh::Build(input, &error)) << error;
    }

    NavMeshAgent& MakeAgent(const Vector3& position) {
        GameObject& go = engine.scene().CreateGameObject("Walker");
        go.transform().SetPosition(position);
        return go.AddComponent<NavMeshAgent>();
    }

    // Runs physics steps until the agent stops, or `seconds` of game time pass.
    void WalkUntilRest(NavMeshAgent& agent, float seconds, const std::function<void()>& eachStep = {}) {
        for (int i = 0; i < static_cast<int>(seconds / Time::fixedDeltaTime()); ++i) {
            engine.Frame(Time::fixedDeltaTime());
            if (eachStep) eachStep();
            if (!agent.pathPending() && agent.velocity() == Vector3::zero()) return;
        }
    }

    Engine engine;
    NavMeshInput input;
};

}  // namespace brigade::test
