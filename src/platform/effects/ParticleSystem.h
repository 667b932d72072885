#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/effects/Particle.h"
#include "platform/effects/ParticleBurst.h"
#include "platform/effects/ParticleLook.h"
#include "platform/effects/ParticleRange.h"
#include "platform/effects/ParticleShape.h"
#include "platform/effects/ParticleSimulationSpace.h"
#include "platform/effects/ParticleSystemStopAction.h"

namespace brigade {

// A particle effect simulated on the CPU with scaled time, every frame.
// A run lasts `duration` seconds (for ever when looping) and emits
// `rateOverTime` particles per second plus its bursts; Stop() ends the
// emission and lets the live particles fade out. Once a run is over and the
// last particle is gone, the effect has finished and `stopAction` applies.
// Deactivating the object clears the effect; with `playOnAwake` it starts
// again whenever it becomes active (so a pooled splash plays on every use).
// The effect draws from its own random stream, never from the game's.
// Undrawn (a headless run), an effect whose stop action is None keeps no
// particles at all: only the picture would read them.
class ParticleSystem : public Component {
public:
    ParticleSystem();

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;

    ParticleRange startLifetime = 5;
    ParticleRange startSpeed = 5;
    ParticleRange startSize = 1;
    // A particle's colour goes from startColor at birth to endColor at death.
    Color startColor = Color::white();
    Color endColor = Color::white();
    // A particle's size at death, as a share of its start size.
    float endSizeMultiplier = 1;
    // Share of the world's gravity (9.81 units/s² downwards).
    float gravityModifier = 0;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    ParticleLook look = ParticleLook::Soft;

    // Starts a run, unless one is under way. Live particles stay. The
    // effect takes its room for the run here: as many particles as its rate
    // keeps alive over the longest lifetime, plus its bursts, at most
    // maxParticles.
    void Play();
    // Ends the emission; live particles go on until their lifetime is over.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // `count` particles now, whether the effect is playing or not.
    // Undrawn, an effect without a stop action makes none (see
    // KeepsParticles).
    void Emit(int count);

    // A run is under way (emitting).
    bool isPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    // Seconds into the current run (it stands still for an undrawn looping
    // effect without a stop action: see OnFrame).
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> particles() const { return _particles; }

    // Ages, moves and emits for `deltaTime` seconds; applies the stop action
    // when the effect finishes.
    void Simulate(float deltaTime);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void EmitOne();
    // One step of life for every particle, removing those that end; the
    // second also moves them and updates their colour and size.
    void Age(float dt);
    void AgeAndMove(float dt);
    // Drawn, or its end does something (disables or destroys its object):
    // then its particles live, age and end as they do on screen.
    bool KeepsParticles() const;
    std::size_t RoomForARun() const;
    void EmitBursts(float from, float to);
    void Finish();
    float NextFloat();
    float Draw(const ParticleRange& range) { return range.min + (range.max - range.min) * NextFloat(); }
    Vector3 InsideUnitSphere();

    std::vector<Particle> _particles;
    bool _playing = false;
    // A run was started and its stop action is still due.
    bool _runPending = false;
    float _time = 0;
    float _emitCredit = 0;
    std::uint64_t _randomState = 0;
};

}  // namespace brigade
