/*
 * Steps all playing particle effects from a single Animation stage hook that walks the list of
 * enabled systems. Live particles fill the front of m_Particles up to m_Alive, and their order
 * changes as others die. Play restarts the cycle and fires the burst; Simulate then ages, moves
 * and emits until emission is off and no particle is left.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ActiveList.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace trilane {
namespace {

constexpr float k_Gravity = 9.81f;

ActiveList<ParticleSystem>& ActiveSystems() {
    static ActiveList<ParticleSystem> list;
    return list;
}

}  // namespace

const ActiveList<ParticleSystem>& ParticleSystem::active() { return ActiveSystems(); }

// The members left out keep their in-class initial values, so the copy seeds itself on its first
// Play. A new setting has to be added here and in Fields by hand.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      emissionRate(other.emissionRate),
      burstCount(other.burstCount),
      maxParticles(other.maxParticles),
      gravityModifier(other.gravityModifier),
      shapeRadius(other.shapeRadius) {}

ParticleSystem::~ParticleSystem() { ActiveSystems().Remove(this); }

void ParticleSystem::Fields(FieldVisitor& v) {
    v("duration", duration);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("emissionRate", emissionRate);
    v("burstCount", burstCount);
    v("maxParticles", maxParticles);
    v("gravityModifier", gravityModifier);
    v("shapeRadius", shapeRadius);
}

void ParticleSystem::OnEnable() {
    // The static initialiser runs once, however many systems are enabled. A second hook would step
    // every effect twice per frame.
    static const bool hooked = [] {
        Engine::Get().AddHook(FrameStage::Animation, &ParticleSystem::SimulateAll);
        return true;
    }();
    (void)hooked;
    ActiveSystems().Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    ActiveSystems().Remove(this);
    // A hidden effect shows nothing, and on showing again it starts afresh.
    Stop(true);
}

void ParticleSystem::EnsureCapacity() {
    const size_t capacity = static_cast<size_t>(std::max(0, maxParticles));
    // Picks up a changed maxParticles at the next Play or Emit. Shrinking from 64 to 16 with 40
    // alive keeps the first 16; a negative capacity counts as 0.
    if (m_Particles.size() != capacity) {
        m_Particles.resize(capacity);
        m_Alive = std::min(m_Alive, static_cast<int>(capacity));
    }
}

void ParticleSystem::Play() {
    // A system that has stopped emitting but still has live particles gets past this test and
    // starts a new cycle with them in flight.
    if (m_Playing && m_Emitting) return;
    // Mixed in only once, so a later Play continues the random sequence instead of repeating it.
    if (!m_Seeded) {
        // Distinct per effect, yet the same on every run of the same game.
        m_Seed ^= static_cast<uint32_t>(instanceId() * 2654435761u);
        // Xorshift can never leave zero, so every random value would be 0.
        if (m_Seed == 0) m_Seed = 1;
        m_Seeded = true;
    }
    EnsureCapacity();
    m_Playing = true;
    m_Emitting = true;
    m_Time = 0;
    m_EmitCarry = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    m_Emitting = false;
    if (clear) Clear();
    // Otherwise m_Playing stays set until Simulate sees the last particle die.
    if (m_Alive == 0) m_Playing = false;
}

void ParticleSystem::Clear() { m_Alive = 0; }

void ParticleSystem::Emit(int count) {
    EnsureCapacity();
    for (int i = 0; i < count && m_Alive < static_cast<int>(m_Particles.size()); ++i) Spawn();
}

float ParticleSystem::RandomValue() {
    // xorshift32: cheap, and separate from the shared generator.
    m_Seed ^= m_Seed << 13;
    m_Seed ^= m_Seed >> 17;
    m_Seed ^= m_Seed << 5;
    // The upper 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is
    // never reached.
    return static_cast<float>(m_Seed >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Spawn() {
    // A uniformly random direction: z in [-1, 1] and an angle around it.
    const float z = RandomValue() * 2.0f - 1.0f;
    const float a = RandomValue() * 2.0f * Mathf::PI;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3 dir(r * std::cos(a), r * std::sin(a), z);
    // Relies on Emit having checked that a free slot is left.
    Particle& p = m_Particles[static_cast<size_t>(m_Alive++)];
    // The cube root spreads births evenly through the sphere's volume: half the radius holds an
    // eighth of it, and a random 0.125 gives 0.5.
    p.position = transform()->position() + dir * (shapeRadius * std::cbrt(RandomValue()));
    p.velocity = dir * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.age = 0;
    p.lifetime = startLifetime;
}

void ParticleSystem::SimulateAll() {
    const float dt = Time::deltaTime();
    ActiveSystems().ForEach([dt](ParticleSystem& s) {
        if (s.m_Playing && s.isActiveAndEnabled()) s.Simulate(dt);
    });
}

void ParticleSystem::Simulate(float deltaTime) {
    // Age and move; the dead are replaced by the last live one, so the live ones stay packed.
    const Vector3 fall(0, -k_Gravity * gravityModifier * deltaTime, 0);
    for (int i = 0; i < m_Alive;) {
        Particle& p = m_Particles[static_cast<size_t>(i)];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // The index stays put because the particle moved in has not been aged yet. With 3
            // alive and index 0 dead, particle 2 moves to 0, m_Alive becomes 2 and index 0 is
            // tested again.
            p = m_Particles[static_cast<size_t>(--m_Alive)];
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * deltaTime;
        ++i;
    }
    if (m_Emitting) {
        m_Time += deltaTime;
        // Carries fractions of a birth between steps: 10 per second at 0.05 s adds 0.5, so one
        // particle is born about every second step.
        m_EmitCarry += std::max(0.0f, emissionRate) * deltaTime;
        const int births = static_cast<int>(m_EmitCarry);
        m_EmitCarry -= static_cast<float>(births);
        Emit(births);
        if (duration <= 0 || m_Time >= duration) {
            if (loop && duration > 0) {
                // Keeps the overshoot so cycles do not drift: with duration 1, a time of 1.03
                // becomes 0.03. A step spanning several cycles still fires one burst.
                m_Time = std::fmod(m_Time, duration);
                Emit(burstCount);
            } else {
                m_Time = std::max(0.0f, duration);
                m_Emitting = false;
            }
        }
    }
    if (!m_Emitting && m_Alive == 0) m_Playing = false;
}

}  // namespace trilane
