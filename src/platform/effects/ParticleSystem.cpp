#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Drawing.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace brigade {

namespace {
constexpr float kGravity = 9.81f;
}

ParticleSystem::ParticleSystem() {
    // Seeded from the instance id: runs replay the same, and the game's own
    // random draws do not depend on how many effects are on screen.
    std::uint64_t z = static_cast<std::uint64_t>(GetInstanceID()) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    _randomState = (z ^ (z >> 31)) | 1u;
}

float ParticleSystem::NextFloat() {
    // xorshift64*, 24 bits over 2^24 - 1 so both ends are reached.
    _randomState ^= _randomState >> 12;
    _randomState ^= _randomState << 25;
    _randomState ^= _randomState >> 27;
    const std::uint64_t bits = (_randomState * 2685821657736338717ULL) >> 40;
    return static_cast<float>(bits) * (1.0f / 16777215.0f);
}

Vector3 ParticleSystem::InsideUnitSphere() {
    for (;;) {
        Vector3 p{NextFloat() * 2 - 1, NextFloat() * 2 - 1, NextFloat() * 2 - 1};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

std::size_t ParticleSystem::RoomForARun() const {
    int bursts = 0;
    for (const ParticleBurst& b : this->bursts) bursts += std::max(b.count, 0);
    const float alive = std::max(rateOverTime, 0.0f) * std::max(startLifetime.min, startLifetime.max);
    const int room = static_cast<int>(std::ceil(alive)) + 1 + bursts;
    return static_cast<std::size_t>(std::clamp(room, 0, std::max(maxParticles, 0)));
}

void ParticleSystem::Play() {
    if (_playing) return;
    if (_particles.capacity() < RoomForARun()) _particles.reserve(RoomForARun());
    _playing = true;
    _runPending = true;
    _time = 0;
    _emitCredit = 0;
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    if (!KeepsParticles()) return;
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    if (_particles.size() == _particles.capacity()) _particles.reserve(std::max(RoomForARun(), _particles.size() + 1));
    // Unseen, only the draws are made, so the lifetime's draw stays the same.
    const bool drawn = Drawing::on();
    Vector3 position;
    Vector3 direction;
    if (shape.type == ParticleShapeType::Cone) {
        const float r = shape.radius * std::sqrt(NextFloat());
        const float around = NextFloat() * 2 * Mathf::PI;
        // Particles from the rim lean out the most, so the spray opens evenly.
        const float share = shape.radius > 0 ? r / shape.radius : NextFloat();
        if (drawn) {
            const float off = shape.angle * Mathf::Deg2Rad * share;
            position = {r * std::cos(around), r * std::sin(around), 0};
            direction = {std::sin(off) * std::cos(around), std::sin(off) * std::sin(around), std::cos(off)};
        }
    } else {
        const Vector3 p = InsideUnitSphere();
        if (drawn) {
            position = p * shape.radius;
            direction = p.sqrMagnitude() > 1e-8f ? p.normalized() : Vector3::up();
        }
    }
    if (simulationSpace == ParticleSimulationSpace::World && drawn) {
        position = transform().TransformPoint(position);
        direction = transform().TransformDirection(direction);
    }
    Particle p;
    p.position = position;
    p.velocity = direction * Draw(startSpeed);
    p.startSize = p.size = Draw(startSize);
    p.color = startColor;
    p.lifetime = std::max(Draw(startLifetime), 1e-4f);
    _particles.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Age(float dt) {
    // As in AgeAndMove, the last particle takes the place of one that ends.
    // Over pointers: this loop is most of what a headless effect costs.
    Particle* p = _particles.data();
    Particle* end = p + _particles.size();
    while (p != end) {
        p->age += dt;
        if (p->age >= p->lifetime)
            *p = *--end;
        else
            ++p;
    }
    _particles.erase(_particles.begin() + (end - _particles.data()), _particles.end());
}

void ParticleSystem::AgeAndMove(float dt) {
    Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
    if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0)
        gravity = transform().InverseTransformDirection(gravity);
    Particle* p = _particles.data();
    Particle* end = p + _particles.size();
    while (p != end) {
        p->age += dt;
        if (p->age >= p->lifetime) {
            *p = *--end;
            continue;
        }
        p->velocity += gravity * dt;
        p->position += p->velocity * dt;
        const float life = p->age / p->lifetime;
        p->color = Color::Lerp(startColor, endColor, life);
        p->size = p->startSize * Mathf::LerpUnclamped(1.0f, endSizeMultiplier, life);
        ++p;
    }
    _particles.erase(_particles.begin() + (end - _particles.data()), _particles.end());
}

void ParticleSystem::Simulate(float deltaTime) {
    const float dt = std::max(deltaTime, 0.0f);
    // Unseen, a particle only ages: how long the effect lives is all the
    // game reads of it. Its random draws are the same either way.
    if (Drawing::on())
        AgeAndMove(dt);
    else if (KeepsParticles())
        Age(dt);

    if (_playing) {
        float from = _time;
        float to = _time + dt;
        if (!looping) to = std::min(to, std::max(duration, from));
        _emitCredit += std::max(rateOverTime, 0.0f) * (to - from);
        const int due = static_cast<int>(_emitCredit);
        _emitCredit -= static_cast<float>(due);
        if (due > 0) Emit(due);
        if (looping && duration > 0 && to >= duration) {
            EmitBursts(from, duration);
            from = 0;
            to = std::fmod(to, duration);
        }
        if (!bursts.empty()) EmitBursts(from, to);
        _time = to;
        if (!looping && to >= duration) _playing = false;
    }

    if (_runPending && !IsAlive()) Finish();
}

bool ParticleSystem::KeepsParticles() const {
    // Unseen, the particles of an effect whose end does nothing are read by
    // nobody: its random stream is its own, and only the picture shows them.
    return Drawing::on() || stopAction != ParticleSystemStopAction::None;
}

void ParticleSystem::Finish() {
    _runPending = false;
    switch (stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Destroy(gameObject()); break;
    }
}

void ParticleSystem::OnEnabled() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisabled() {
    Clear();
    _playing = false;
    _runPending = false;
    _time = 0;
}

void ParticleSystem::OnFrame() {
    // Undrawn, a looping effect that keeps no particles never ends by itself
    // and emits nothing: its frames have nothing left to do, so it leaves the
    // scene's loop (its clock stops; only emission reads it).
    if (looping && !KeepsParticles()) return Component::OnFrame();
    Simulate(Time::deltaTime());
}

}  // namespace brigade
