#pragma once

namespace brigade {

// An engine service that takes part in every frame (input, physics, tweens,
// particles...). Systems run in the order they were added to the engine.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Start of the frame, before pending starts: sample input.
    virtual void BeginFrame() {}
    // After every component's OnPhysicsStep: simulate and report contacts.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // After routines and delayed calls: tweens and other per-frame animation.
    virtual void AfterRoutines(float /*deltaTime*/) {}
    // After OnLateFrame, before destruction.
    virtual void EndFrame() {}
    // Every object of the scene is gone; the next scene is about to be built.
    virtual void SceneUnloaded() {}
};

}  // namespace brigade
