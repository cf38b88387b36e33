#pragma once
// A simple particle effect: particles born at the object's position (within shapeRadius), flying
// at startSpeed in random directions, falling with gravityModifier, living startLifetime seconds.
// Simulated in the Animation stage with Time::deltaTime, in world space, in a fixed array of
// maxParticles; the array is sized by Play, so nothing allocates while the effect runs. Particles
// beyond the capacity are not born. Its own random sequence, so effects never disturb the shared
// track generator.
//
// One cycle lasts duration seconds: burstCount particles at the start of the cycle, then
// emissionRate per second. Without loop, emission ends after one cycle and the system stops
// playing once its last particle has died.
#include <cstdint>
#include <vector>

#include "platform/anim/Particle.h"
#include "platform/core/ActiveList.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace trilane {

class ParticleSystem final : public Component {
    TRILANE_COMPONENT(ParticleSystem)
public:
    ParticleSystem() = default;
    // Copies the settings; the copy starts stopped and empty.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    float duration = 1;  // seconds per cycle
    bool loop = true;
    bool playOnAwake = true;  // Play when enabled
    float startLifetime = 1;  // seconds
    float startSpeed = 2;     // world units per second
    float startSize = 0.2f;   // world units
    Color startColor{1.0f};
    float emissionRate = 10;    // particles per second
    int burstCount = 0;         // particles at the start of each cycle
    int maxParticles = 64;      // capacity
    float gravityModifier = 0;  // multiples of 9.81 units/s^2 downwards
    float shapeRadius = 0;      // world units; particles are born within this sphere

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts emitting from the start of a cycle; does nothing while it is already emitting.
    void Play();
    // Ends emission; with clear, also removes every live particle (then it stops at once).
    void Stop(bool clear = false);
    void Clear();
    // Births count particles now (within capacity), playing or not.
    void Emit(int count);

    bool isPlaying() const { return m_Playing; }
    bool isEmitting() const { return m_Emitting; }
    float time() const { return m_Time; }  // seconds into the current cycle
    int particleCount() const { return m_Alive; }
    // The live particles are particles()[0 .. particleCount()).
    const Particle* particles() const { return m_Particles.data(); }

    void Simulate(float deltaTime);  // frame-stage step; tools may call it to preview

    // The enabled systems, in enable order (renderers draw their particles); read only.
    static const ActiveList<ParticleSystem>& active();

private:
    void EnsureCapacity();
    void Spawn();
    float RandomValue();  // [0, 1)
    static void SimulateAll();

    std::vector<Particle> m_Particles;
    int m_Alive = 0;
    float m_Time = 0;
    float m_EmitCarry = 0;
    bool m_Playing = false;
    bool m_Emitting = false;
    uint32_t m_Seed = 0x9E3779B9u;
    bool m_Seeded = false;
};

}  // namespace trilane
